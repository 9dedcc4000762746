// Finding a point of a month calendar by what its hit test says is there:
// a day, a title button, the year, as the tests click them.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>

// The first point of the month calendar, in its client coordinates, whose
// hit test satisfies pred.
inline std::optional<POINT> FindInMonthCal(HWND hWndMonthCal,
                                           const std::function<bool(const MCHITTESTINFO&)>& pred)
{
    RECT client = {};
    GetClientRect(hWndMonthCal, &client);
    for (int y = 1; y < client.bottom; y += 2) {
        for (int x = 1; x < client.right; x += 2) {
            MCHITTESTINFO ht = {};
            ht.cbSize = sizeof ht;
            ht.pt = {x, y};
            ht.uHit = static_cast<UINT>(
                SendMessageA(hWndMonthCal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)));
            if (pred(ht))
                return POINT{x + 1, y + 1};
        }
    }
    return std::nullopt;
}
