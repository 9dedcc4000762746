// Texts between UTF-16 and the thread's ANSI code page, the one code page
// in which the class library and the control read and write their texts.
#pragma once

#include <windows.h>

#include <string>

#include "String.h"

// False when the text cannot be converted.
bool WidenText(LPCSTR text, std::wstring& wide);
// A character the code page lacks becomes its default character.
CString NarrowText(const wchar_t* wide);
