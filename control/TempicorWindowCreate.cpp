// CTempicor: a window of the control's own, made by Create (or by the
// take-over's re-creation), and its destruction.
#include "Tempicor.h"

#include <utility>

#include "PickerStyles.h"
#include "Probes.h"
#include "TempicorButton.h"
#include "TempicorCalendarWnd.h"
#include "ThemeApi.h"

BOOL CTempicor::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return Create(dwStyle, rect, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nID);
}

BOOL CTempicor::Create(DWORD dwStyle, const RECT& rect, HWND hWndParent, UINT nID)
{
    // A window the control makes itself has nothing to take over.
    m_takeOver = TakeOver::Done;
    return CDateTimeCtrl::Create(dwStyle, rect, hWndParent, nID);
}

ControlLook CTempicor::LookFromProbes()
{
    return LookFor(theThemeApi.IsThemed() != FALSE, IsVistaOrLater() != FALSE);
}

BOOL CTempicor::OnNcCreate(LPCREATESTRUCT)
{
    m_look = LookFromProbes();
    return static_cast<BOOL>(Default());
}

int CTempicor::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (HasBitmapBorder())
        lpCreateStruct->style |= WS_BORDER;
    const DWORD dwStyle = static_cast<DWORD>(lpCreateStruct->style);

    // The picker's own creation sees none of the styles it acts on, nor
    // DTS_RIGHTALIGN or read-only: it makes the plain short-date picker
    // that the children cover.
    const LONG styleForPicker =
        lpCreateStruct->style & ~static_cast<LONG>(kStylesPickerActsOn | DTS_RIGHTALIGN);
    lpCreateStruct->style = styleForPicker & ~static_cast<LONG>(kReadOnlyStyle);
    if (Default() == -1)
        return -1;
    lpCreateStruct->style = styleForPicker;

    // A window without a parent keeps the picker's own font.
    const bool bParentFont = !m_bStartFontGiven && GetParent() != nullptr;
    const HFONT hFont = m_bStartFontGiven ? m_hStartFont : bParentFont ? ParentFont() : GetFont();
    if (CreateChildren(dwStyle, hFont) == -1) {
        // The picker class keeps the hidden calendar that it made for
        // itself above (Wine's does) when its window is not made after all.
        if (const auto hOwnCalendar = reinterpret_cast<HWND>(DefWindowProc(DTM_GETMONTHCAL, 0, 0)))
            ::DestroyWindow(hOwnCalendar);
        return -1;
    }
    if (m_bStartFontGiven || bParentFont)
        ApplyStartFont(hFont, GetFont());
    else if (m_pButton != nullptr)
        GiveButtonArrowFont(TRUE);
    return 0;
}

void CTempicor::OnDestroy()
{
    // An open popup is owned by the top-level window, not by the control:
    // it would outlive the control's window, keeping the mouse capture.
    ReleaseOwnCapture();
    delete std::exchange(m_pCalendar, nullptr);
    // The button's image and font belong to the control: free them while the
    // button still holds them.
    ReleaseButtonImage();
    if (m_pButton != nullptr && m_pButton->m_hWnd != nullptr)
        m_pButton->SetFont(nullptr, FALSE);
    m_arrowFont.Reset();
    // The object may be bound to another template window later (a dialog
    // opened again): that one is taken over anew.
    m_takeOver = TakeOver::NotYet;
    Default();
}
