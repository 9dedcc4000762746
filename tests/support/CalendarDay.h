// Where a month calendar shows a day of the month on show.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>

// The hit-test answer at a point inside the day wDay's cell, or none when
// the calendar does not show that day.
inline std::optional<MCHITTESTINFO> FindCalendarDay(HWND hMonthCal, WORD wDay)
{
    RECT client = {};
    GetClientRect(hMonthCal, &client);
    for (int y = 1; y < client.bottom; y += 2) {
        for (int x = 1; x < client.right; x += 2) {
            MCHITTESTINFO ht = {};
            ht.cbSize = sizeof ht;
            ht.pt = {x, y};
            if (SendMessageA(hMonthCal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)) ==
                    MCHT_CALENDARDATE &&
                ht.st.wDay == wDay) {
                ht.pt = {x + 1, y + 1};
                return ht;
            }
        }
    }
    return std::nullopt;
}
