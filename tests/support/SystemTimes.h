// SYSTEMTIME values for tests, field by field, and their text as the
// platform writes it.
#pragma once

#include <windows.h>

#include <string>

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

// The date in the user locale's short-date pattern, formatted by the
// platform itself: what a text of the control's own is checked against.
inline std::string ShortDateText(const SYSTEMTIME& st)
{
    char pattern[80] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, pattern, sizeof pattern);
    char text[80] = "";
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, pattern, text, sizeof text);
    return text;
}
