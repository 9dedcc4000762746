// The user's date separator and short-date pattern, shared by every edit
// child of a thread and refilled from the locale on request. Each thread
// has its own, so that one thread's refill never tears another's reading.
#pragma once

// Only the first character is used. "/" until the first successful read.
extern thread_local char g_szDateSeparator[4];
// Such as M/d/yyyy or d.M.yyyy. Empty until the first successful read.
extern thread_local char g_szShortDatePattern[80];

// Each leaves its buffer as it was when the locale query fails.
void ReadDateSeparator();
void ReadShortDatePattern();
