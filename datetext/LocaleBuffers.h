// The user's date separator and short-date pattern, shared by every edit
// child of a thread and refilled from the locale on request; each thread
// has its own, so that one thread's refill never tears another's reading.
// Both are kept whole: a separator of several characters (". ", a
// direction mark and "/") and the pattern's literal text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// "/" until the first successful read. Up to 7 bytes: the locale allows 3
// characters, which a double-byte code page may write as 2 bytes each.
extern thread_local char g_szDateSeparator[8];
// Such as M/d/yyyy, d. M. yyyy or d.MM.yyyy 'г'. Empty until the first
// successful read.
extern thread_local char g_szShortDatePattern[80];

// Each leaves its buffer as it was when the locale query fails or its
// answer does not fit.
void ReadDateSeparator();
void ReadShortDatePattern();

// One item of a locale in the thread's ANSI code page, whole; none when the
// query fails.
std::optional<std::string> ReadLocaleText(LCID lcid, LCTYPE item);
