// SYSTEMTIME values for tests, field by field.
#pragma once

#include <windows.h>

inline SYSTEMTIME MakeSystemTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour = 0,
                                 WORD wMinute = 0)
{
    SYSTEMTIME st = {};
    st.wYear = wYear;
    st.wMonth = wMonth;
    st.wDay = wDay;
    st.wHour = wHour;
    st.wMinute = wMinute;
    return st;
}
