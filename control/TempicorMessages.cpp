// CTempicor: the picker messages answered from the control's own state (the
// edit child's text, the stored range, colours and font), the window font
// and theme changes that the children follow, and the queries that other
// handlers share.
#include "Tempicor.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "DateText.h"
#include "Exception.h"
#include "TempicorButton.h"
#include "TempicorCalendarWnd.h"
#include "TempicorEditCtrl.h"
#include "ThemeApi.h"

namespace {

constexpr int kColorCount = 6;

bool IsColorIndex(WPARAM wIndex)
{
    return wIndex < kColorCount;
}

// Keeps the windows that have nothing to paint now so: whatever invalidates
// them meanwhile (an edit window invalidates itself when it is resized) is
// dropped when this goes. What they had to paint before still paints.
class PaintsHeldBack {
public:
    PaintsHeldBack(bool bHold, std::initializer_list<HWND> windows)
    {
        if (!bHold)
            return;
        for (const HWND hWnd : windows) {
            if (hWnd != nullptr && !GetUpdateRect(hWnd, nullptr, FALSE) && m_nClean < std::size(m_clean))
                m_clean[m_nClean++] = hWnd;
        }
    }
    ~PaintsHeldBack()
    {
        for (std::size_t i = 0; i < m_nClean; ++i) {
            // Only the window itself: the control has no WS_CLIPCHILDREN,
            // and a child that had to paint before still has to.
            if (IsWindow(m_clean[i]))
                RedrawWindow(m_clean[i], nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
        }
    }
    PaintsHeldBack(const PaintsHeldBack&) = delete;
    PaintsHeldBack& operator=(const PaintsHeldBack&) = delete;

private:
    HWND m_clean[3] = {};
    std::size_t m_nClean = 0;
};

} // namespace

HWND CTempicor::GetPopupMonthCal() const
{
    if (m_pCalendar == nullptr || m_pCalendar->GetMonthCal() == nullptr)
        return nullptr;
    return m_pCalendar->GetMonthCal()->m_hWnd;
}

LRESULT CTempicor::SendToEdit(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr)
        return m_pEdit->SendMessage(message, wParam, lParam);
    // Without its edit child the control has no text.
    if (message == WM_GETTEXT && wParam > 0 && lParam != 0)
        *reinterpret_cast<char*>(lParam) = '\0';
    return 0;
}

LRESULT CTempicor::OnSetText(LPCSTR pszText)
{
    return SendToEdit(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszText));
}

LRESULT CTempicor::OnGetText(WPARAM nMaxCount, LPSTR pszBuffer)
{
    return SendToEdit(WM_GETTEXT, nMaxCount, reinterpret_cast<LPARAM>(pszBuffer));
}

LRESULT CTempicor::OnGetTextLength()
{
    return SendToEdit(WM_GETTEXTLENGTH, 0, 0);
}

void CTempicor::OnSetFont(HFONT hFont, BOOL bRedraw)
{
    // Without the redraw flag nothing paints: the parent redraws when its
    // batch of changes is done.
    const PaintsHeldBack held(!bRedraw, {m_hWnd, m_pEdit != nullptr ? m_pEdit->m_hWnd : nullptr,
                                         m_pButton != nullptr ? m_pButton->m_hWnd : nullptr});
    GiveChildrenFont(hFont, bRedraw);
    Default();
    RECT client = {};
    GetClientRect(&client);
    LayoutChildren(client.right, client.bottom, bRedraw);
}

void CTempicor::OnThemeChanged()
{
    // The one later reading of the probes: an existing button takes the new
    // visual style (owner-drawn with it, a push button without). The choice
    // between an own and the picker's drop-down stays as made at creation.
    theThemeApi.m_nThemed = -1;
    m_look = LookAfterThemeChange(m_look, theThemeApi.IsThemed() != FALSE);
    ShowButtonBitmaps();
    if (m_pButton != nullptr && m_pButton->m_hWnd != nullptr) {
        if (m_look == ControlLook::Classic)
            m_pButton->ModifyStyle(BS_OWNERDRAW, 0);
        else
            m_pButton->ModifyStyle(0, BS_OWNERDRAW);
    }
    Default();
    // The button's width goes with the look.
    RECT client = {};
    GetClientRect(&client);
    LayoutChildren(client.right, client.bottom);
}

LRESULT CTempicor::OnGetSystemTime(SYSTEMTIME* pTime)
{
    const CString text = GetWindowText();
    if (text.IsEmpty())
        return GDT_NONE;
    const COleDateTime date = ParseDateText(text);
    if (date.GetStatus() == COleDateTime::valid && pTime != nullptr)
        *pTime = DateToSystemTime(date);
    return GDT_VALID;
}

LRESULT CTempicor::OnSetSystemTime(WPARAM wFlag, const SYSTEMTIME* pTime)
{
    if (wFlag == GDT_NONE) {
        SetWindowText("");
        return TRUE;
    }
    if (wFlag != GDT_VALID || pTime == nullptr)
        return FALSE;
    const COleDateTime date = DateFromSystemTime(*pTime);
    if (date.GetStatus() != COleDateTime::valid)
        return FALSE;
    SetWindowText(FormatDateText(date));
    return TRUE;
}

LRESULT CTempicor::OnGetRange(SYSTEMTIME* pRange)
{
    if (pRange == nullptr)
        return 0;
    DWORD flags = 0;
    if (m_pMinDate != nullptr) {
        if (m_pMinDate->GetStatus() == COleDateTime::valid)
            pRange[0] = DateToSystemTime(*m_pMinDate);
        flags |= GDTR_MIN;
    }
    if (m_pMaxDate != nullptr) {
        if (m_pMaxDate->GetStatus() == COleDateTime::valid)
            pRange[1] = DateToSystemTime(*m_pMaxDate);
        flags |= GDTR_MAX;
    }
    return flags;
}

LRESULT CTempicor::OnSetRange(WPARAM wFlags, const SYSTEMTIME* pRange)
{
    delete m_pMinDate;
    m_pMinDate = nullptr;
    delete m_pMaxDate;
    m_pMaxDate = nullptr;
    if (pRange != nullptr) {
        if (wFlags & GDTR_MIN)
            m_pMinDate = new COleDateTime(DateFromSystemTime(pRange[0]));
        if (wFlags & GDTR_MAX)
            m_pMaxDate = new COleDateTime(DateFromSystemTime(pRange[1]));
    }
    if (const HWND hWndMonthCal = reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL))) {
        // Without limits the calendar's range is cleared; it must not read
        // through a null array.
        const SYSTEMTIME noLimits[2] = {};
        ::SendMessageA(hWndMonthCal, MCM_SETRANGE, pRange != nullptr ? wFlags : 0,
                       reinterpret_cast<LPARAM>(pRange != nullptr ? pRange : noLimits));
    }
    return 0;
}

LRESULT CTempicor::OnSetFormat()
{
    // Dates show only in the user's short-date form.
    AfxThrowNotSupportedException();
}

LRESULT CTempicor::OnSetMcColor(WPARAM wIndex, COLORREF color)
{
    // The table has six entries; another index changes nothing.
    if (!IsColorIndex(wIndex))
        return static_cast<LRESULT>(CLR_INVALID);
    const COLORREF previous = m_crMonthCal[wIndex];
    m_crMonthCal[wIndex] = color;
    if (const HWND hWndMonthCal = GetPopupMonthCal())
        return ::SendMessageA(hWndMonthCal, MCM_SETCOLOR, wIndex, static_cast<LPARAM>(color));
    return static_cast<LRESULT>(previous);
}

LRESULT CTempicor::OnGetMcColor(WPARAM wIndex)
{
    if (!IsColorIndex(wIndex))
        return static_cast<LRESULT>(CLR_INVALID);
    if (const HWND hWndMonthCal = GetPopupMonthCal())
        return ::SendMessageA(hWndMonthCal, MCM_GETCOLOR, wIndex, 0);
    return static_cast<LRESULT>(m_crMonthCal[wIndex]);
}

LRESULT CTempicor::OnGetMonthCal()
{
    if (m_pCalendar != nullptr)
        return reinterpret_cast<LRESULT>(GetPopupMonthCal());
    // Some pickers hand out their month calendar while it is hidden; only a
    // calendar that is dropped down counts as open.
    const HWND hWndMonthCal = reinterpret_cast<HWND>(Default());
    return hWndMonthCal != nullptr && ::IsWindowVisible(hWndMonthCal)
               ? reinterpret_cast<LRESULT>(hWndMonthCal)
               : 0;
}

LRESULT CTempicor::OnSetMcFont(WPARAM wParam, LPARAM lParam)
{
    m_hMonthCalFont = reinterpret_cast<HFONT>(wParam);
    if (m_pCalendar != nullptr) {
        const HWND hWndMonthCal = GetPopupMonthCal();
        if (hWndMonthCal == nullptr)
            return 0;
        ::SendMessageA(hWndMonthCal, WM_SETFONT, wParam, lParam);
        // The calendar's size goes with its font.
        RefitCalendar();
    }
    return Default();
}

LRESULT CTempicor::OnGetMcFont()
{
    if (const HWND hWndMonthCal = GetPopupMonthCal())
        return ::SendMessageA(hWndMonthCal, WM_GETFONT, 0, 0);
    return reinterpret_cast<LRESULT>(m_hMonthCalFont);
}

LRESULT CTempicor::OnCloseMonthCal()
{
    // In native drop-down mode the picker class's calendar is the one that
    // drops down.
    if (m_look == ControlLook::ThemedVista)
        return Default();
    // As Enter closes it: the date stays. Nothing when it is closed.
    CloseCalendar(FALSE);
    return 0;
}

BOOL CTempicor::IsValidDateString(LPCSTR pszText)
{
    CString text = pszText;
    if (text.IsEmpty())
        text = GetWindowText();
    return ParseDateText(text).GetStatus() == COleDateTime::valid;
}

void CTempicor::NotifyParent(NMHDR* pHeader, int nCode) const
{
    const HWND hWndParent = GetParent();
    if (hWndParent == nullptr)
        return;
    pHeader->hwndFrom = m_hWnd;
    pHeader->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    pHeader->code = static_cast<UINT>(nCode);
    ::SendMessageA(hWndParent, WM_NOTIFY, pHeader->idFrom, reinterpret_cast<LPARAM>(pHeader));
}
