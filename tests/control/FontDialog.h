// A modeless dialog whose template asks for a font (DS_SETFONT), built in
// memory, so that a test gets the font, the dialog units and the screen
// resolution of a real dialog with that FONT line.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Wnd.h"

class FontDialog {
public:
    // cx, cy in dialog units; dwExStyle such as WS_EX_LAYOUTRTL for a
    // mirrored dialog.
    FontDialog(int nPointSize, const std::wstring& face, short cx, short cy, DWORD dwExStyle = 0)
    {
        std::vector<WORD> words;
        auto pushDword = [&words](DWORD value) {
            words.push_back(LOWORD(value));
            words.push_back(HIWORD(value));
        };
        pushDword(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE);
        pushDword(dwExStyle);
        words.push_back(0); // no controls
        words.push_back(10);
        words.push_back(10);
        words.push_back(static_cast<WORD>(cx));
        words.push_back(static_cast<WORD>(cy));
        words.push_back(0); // no menu
        words.push_back(0); // the dialog class
        words.push_back(0); // no caption
        words.push_back(static_cast<WORD>(nPointSize));
        for (wchar_t ch : face)
            words.push_back(static_cast<WORD>(ch));
        words.push_back(0);
        m_hWndDialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                                  reinterpret_cast<LPCDLGTEMPLATEA>(words.data()),
                                                  nullptr, &DialogProc, 0);
        if (m_hWndDialog != nullptr)
            wnd.SubclassWindow(m_hWndDialog);
    }
    ~FontDialog()
    {
        if (m_hWndDialog != nullptr)
            DestroyWindow(m_hWndDialog);
    }
    FontDialog(const FontDialog&) = delete;
    FontDialog& operator=(const FontDialog&) = delete;

    // A rectangle in dialog units, in pixels.
    RECT MapRect(int x, int y, int cx, int cy) const
    {
        RECT rect = {x, y, x + cx, y + cy};
        MapDialogRect(m_hWndDialog, &rect);
        return rect;
    }
    HFONT Font() const
    {
        return reinterpret_cast<HFONT>(SendMessageA(m_hWndDialog, WM_GETFONT, 0, 0));
    }

    CWnd wnd;

private:
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

    HWND m_hWndDialog = nullptr;
};
