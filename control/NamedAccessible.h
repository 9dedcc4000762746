// Names for screen readers where the platform finds none: WM_GETOBJECT is
// answered with the platform's standard accessible object for the window,
// wrapped so that the window's own name comes from a function of ours.
#pragma once

#include <windows.h>

#include <string>

// The name of hWnd; empty for none.
using AccessibleNameSource = std::wstring (*)(HWND hWnd);

// The answer to WM_GETOBJECT for hWnd's client object named by pfnName, or 0
// when the request is for another object or the platform cannot provide
// the standard one (then default processing answers).
LRESULT AnswerGetObject(HWND hWnd, DWORD dwFlags, DWORD dwObjId, AccessibleNameSource pfnName);

// The name that the dialog gives hWnd: the text of the static text label
// right before it in the dialog's order, without the mnemonic mark; empty
// when the window before it is no such label.
std::wstring LabelNameOf(HWND hWnd);
