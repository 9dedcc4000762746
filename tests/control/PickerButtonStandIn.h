// A control whose picker tells where its own drop-down button is. The
// picker class of this platform leaves DTM_GETDATETIMEPICKERINFO (a message
// of Vista's pickers) unanswered; this stand-in sits between the control and
// the picker class and answers it as Vista's picker does, with its button
// kButtonWidth pixels wide at the right end, as high as the client area.
// Every other message goes on to the picker class unchanged.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "Tempicor.h"

class CTempicorWithPickerButton : public CTempicor {
public:
    static constexpr int kButtonWidth = 17;

    static RECT PickerButtonRect(HWND hWnd)
    {
        RECT client = {};
        ::GetClientRect(hWnd, &client);
        return {client.right - kButtonWidth, 0, client.right, client.bottom};
    }

protected:
    void PreSubclassWindow() override
    {
        CTempicor::PreSubclassWindow();
        // Runs before the class library hooks the window, so the control's
        // default processing reaches the stand-in first.
        s_pfnPicker = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PickerProc)));
    }

private:
    static LRESULT CALLBACK PickerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == DTM_GETDATETIMEPICKERINFO) {
            auto* pInfo = reinterpret_cast<DATETIMEPICKERINFO*>(lParam);
            if (pInfo != nullptr && pInfo->cbSize == sizeof *pInfo)
                pInfo->rcButton = PickerButtonRect(hWnd);
            return 0;
        }
        return CallWindowProcA(s_pfnPicker, hWnd, message, wParam, lParam);
    }

    static inline WNDPROC s_pfnPicker = nullptr;
};
