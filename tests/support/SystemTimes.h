// SYSTEMTIME values for tests, field by field.
#pragma once

#include <windows.h>

inline SYSTEMTIME MakeSystemTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour = 0,
                                 WORD wMinute = 0, WORD wSecond = 0, WORD wMilliseconds = 0,
                                 WORD wDayOfWeek = 0)
{
    SYSTEMTIME st = {};
    st.wYear = wYear;
    st.wMonth = wMonth;
    st.wDay = wDay;
    st.wHour = wHour;
    st.wMinute = wMinute;
    st.wSecond = wSecond;
    st.wMilliseconds = wMilliseconds;
    st.wDayOfWeek = wDayOfWeek;
    return st;
}
