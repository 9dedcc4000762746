// What a window that is made again keeps of the old one: style, place, id,
// font and place in the z-order.
#pragma once

#include <windows.h>

#include "Wnd.h"

struct RecreatedWindow {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect = {}; // in the parent's client coordinates
    UINT id = 0;
    HFONT hFont = nullptr;
    HWND hWndPrev = nullptr; // the window before it in the z-order, or null

    static RecreatedWindow Of(const CWnd& wnd, HWND hWndParent)
    {
        RecreatedWindow facts;
        facts.style = wnd.GetStyle();
        facts.exStyle = wnd.GetExStyle();
        wnd.GetWindowRect(&facts.rect);
        MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&facts.rect), 2);
        facts.id = static_cast<UINT>(wnd.GetDlgCtrlID());
        facts.hFont = wnd.GetFont();
        facts.hWndPrev = ::GetWindow(wnd.m_hWnd, GW_HWNDPREV);
        return facts;
    }

    // Puts the new window where the old one was in the z-order: right after
    // hWndPrev, or at the top when it had none before it.
    void RestoreZOrder(CWnd& wnd) const
    {
        wnd.SetWindowPos(hWndPrev != nullptr ? hWndPrev : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE);
    }
};
