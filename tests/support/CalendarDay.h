// Where a month calendar shows a day of the month on show, or another of
// its parts, found by its own hit test so that a click lands where a user's
// would.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>

// The hit-test answer at the first point of the client area (in steps of
// two pixels) whose answer satisfies pred, with pt one pixel further in,
// clear of the edge where the part begins; none when there is no such point.
inline std::optional<MCHITTESTINFO> FindInMonthCal(HWND hMonthCal,
                                                   const std::function<bool(const MCHITTESTINFO&)>& pred)
{
    RECT client = {};
    GetClientRect(hMonthCal, &client);
    for (int y = 1; y < client.bottom; y += 2) {
        for (int x = 1; x < client.right; x += 2) {
            MCHITTESTINFO ht = {};
            ht.cbSize = sizeof ht;
            ht.pt = {x, y};
            ht.uHit = static_cast<UINT>(SendMessageA(hMonthCal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)));
            if (pred(ht)) {
                ht.pt = {x + 1, y + 1};
                return ht;
            }
        }
    }
    return std::nullopt;
}

// The hit-test answer at a point inside the day wDay's cell, or none when
// the calendar does not show that day.
inline std::optional<MCHITTESTINFO> FindCalendarDay(HWND hMonthCal, WORD wDay)
{
    return FindInMonthCal(hMonthCal, [wDay](const MCHITTESTINFO& ht) {
        return ht.uHit == MCHT_CALENDARDATE && ht.st.wDay == wDay;
    });
}
