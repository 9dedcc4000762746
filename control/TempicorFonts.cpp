// CTempicor: the font a new window starts with and the fonts its children
// take from the control's.
#include "Tempicor.h"

#include "TempicorButton.h"
#include "TempicorEditCtrl.h"

HFONT CTempicor::ParentFont() const
{
    const HWND hWndParent = GetParent();
    return hWndParent != nullptr
               ? reinterpret_cast<HFONT>(::SendMessageA(hWndParent, WM_GETFONT, 0, 0))
               : nullptr;
}

void CTempicor::ApplyStartFont(HFONT hFont, HFONT hHeld)
{
    // A window that holds the font already (the dialog gave it to the
    // template window) needs it only for its children.
    if (hFont != nullptr && hFont == hHeld)
        GiveChildrenFont(hFont, TRUE);
    else
        SetFont(hFont, TRUE);
}

void CTempicor::GiveChildrenFont(HFONT hFont, BOOL bRedraw)
{
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr)
        m_pEdit->SetFont(hFont, bRedraw);
    // A font object never changes: the same handle again measures nothing.
    if (!m_bLineMeasured || hFont != m_hLineFont)
        MeasureLine(hFont);
    // The button never takes the control's font.
    if (m_pButton != nullptr && m_pButton->m_hWnd != nullptr)
        GiveButtonArrowFont(bRedraw);
}
