// How many windows this thread has: its top-level windows and all their
// descendants. The platform keeps no count of a process's windows that a
// leak check could read.
#pragma once

#include <windows.h>

inline int CountThreadWindows()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) WINAPI -> BOOL {
            ++*reinterpret_cast<int*>(lParam);
            EnumChildWindows(
                hWnd,
                [](HWND, LPARAM lCount) WINAPI -> BOOL {
                    ++*reinterpret_cast<int*>(lCount);
                    return TRUE;
                },
                lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}
