// The control as tempicor.dll hands it out: a CTempicor whose object belongs
// to its window (freed after WM_NCDESTROY) and that answers the TPCM_*
// messages of TempicorWin32.h for its public methods.
#pragma once

#include "ProcessUsers.h"
#include "Tempicor.h"

class CTempicorWindow : private CProcessUser, public CTempicor {
public:
    CTempicorWindow();
    ~CTempicorWindow() override;

    // From now on the window owns the object, and its parent offers it the
    // notifications it sends. Until then a failed creation or take-over
    // leaves the object to its maker.
    void GiveToWindow();

protected:
    void PostNcDestroy() override;

    LRESULT OnSetFormat();
    LRESULT OnIsValidDateString(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetValidCharsOnly(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetValidChars(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsValidDateStringW(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetValidCharsW(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetReadOnly(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetButtonBitmaps(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bOwnedByWindow = FALSE;
    // The parent whose notifications from this control come back to it first.
    HWND m_hWndReflectingParent = nullptr;
};
