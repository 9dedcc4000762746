// Where a month calendar shows a day of the month on show.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>

#include "MonthCalPoints.h"

// The hit-test answer at a point inside the day wDay's cell, or none when
// the calendar does not show that day.
inline std::optional<MCHITTESTINFO> FindCalendarDay(HWND hMonthCal, WORD wDay)
{
    std::optional<MCHITTESTINFO> day;
    const std::optional<POINT> pt = FindInMonthCal(hMonthCal, [&](const MCHITTESTINFO& ht) {
        if (ht.uHit != MCHT_CALENDARDATE || ht.st.wDay != wDay)
            return false;
        day = ht;
        return true;
    });
    if (day)
        day->pt = *pt;
    return day;
}
