// The locale query the buffer reads make, replaceable so tests can reach
// answers this machine never gives (a failing query, an oversized item).
#pragma once

#include <windows.h>

struct LocaleSeams
{
    int(WINAPI* m_pfnGetLocaleInfoA)(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);
};

LocaleSeams& GetLocaleSeams();
