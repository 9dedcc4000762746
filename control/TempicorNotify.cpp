// CTempicor: the drop-down command of the button and of F4, and the
// notifications the control receives: the open calendar's selection becomes
// the edit child's text and the parent's DTN_DATETIMECHANGE, and the edit
// child's text becomes the open calendar's selection; the children's own
// notifications and tooltip requests go on to the parent unchanged.
#include "Tempicor.h"

#include "DateText.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"

bool CTempicor::IsDropDownSysKey(UINT nChar, UINT nFlags)
{
    return (nChar == VK_DOWN || nChar == VK_UP) && (nFlags & KF_ALTDOWN) != 0;
}

BOOL CTempicor::OnButtonClicked(HWND hWndFrom)
{
    // Each click of the button (or F4) toggles the popup, keeping the date.
    // Only our own button's: id 2 is IDCANCEL as well, which a menu or an
    // accelerator may send, and in native drop-down mode, where there is
    // no button, the picker's own calendar is the one to open. Nor does
    // such a command go on to the picker class: it takes a click from no
    // window for a click of its check box, and reports a date change.
    const bool bFromOwnButton = m_pButton != nullptr && m_pButton->m_hWnd != nullptr &&
                                hWndFrom == m_pButton->m_hWnd;
    if (!bFromOwnButton)
        return TRUE;
    if (m_pCalendar != nullptr)
        CloseCalendar(FALSE);
    else
        OpenCalendar();
    return TRUE;
}

bool CTempicor::IsFromOpenMonthCal(const NMHDR* pHeader)
{
    const auto hWndMonthCal = reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL));
    return hWndMonthCal != nullptr && pHeader->hwndFrom == hWndMonthCal;
}

BOOL CTempicor::TakeCalendarSelection(NMHDR* pHeader, LRESULT* pResult, bool bClose)
{
    if (!IsFromOpenMonthCal(pHeader))
        return FALSE;
    // A selection that the text moved is the text's already.
    if (m_bSyncingCalendar) {
        *pResult = 0;
        return TRUE;
    }
    const auto* pSelChange = reinterpret_cast<const NMSELCHANGE*>(pHeader);
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr) {
        m_bSyncingCalendar = true;
        m_pEdit->SetWindowText(FormatDateText(DateFromSystemTime(pSelChange->stSelStart)));
        m_bSyncingCalendar = false;
    }
    // Our own popup drives the date only in the looks that have our own
    // button; the picker's calendar tells the parent itself.
    if (m_look == ControlLook::ThemedVista)
        return FALSE;
    NMDATETIMECHANGE change = {};
    change.dwFlags = GDT_VALID;
    change.st = pSelChange->stSelStart;
    NotifyParent(&change.nmhdr, DTN_DATETIMECHANGE);
    if (bClose)
        CloseCalendar(FALSE);
    *pResult = 0;
    return TRUE;
}

BOOL CTempicor::OnCalendarSelChange(NMHDR* pHeader, LRESULT* pResult)
{
    return TakeCalendarSelection(pHeader, pResult, false);
}

BOOL CTempicor::OnCalendarSelect(NMHDR* pHeader, LRESULT* pResult)
{
    return TakeCalendarSelection(pHeader, pResult, true);
}

BOOL CTempicor::OnCalendarGetDayState(NMHDR* pHeader, LRESULT* pResult)
{
    // Our own popup marks no days.
    if (m_look == ControlLook::ThemedVista || !IsFromOpenMonthCal(pHeader))
        return FALSE;
    *pResult = 0;
    return TRUE;
}

BOOL CTempicor::OnEditCommand(UINT nCode, HWND)
{
    if (nCode == EN_CHANGE)
        OnEditChange();
    const HWND hWndParent = GetParent();
    if (hWndParent == nullptr)
        return FALSE;
    ::SendMessageA(hWndParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode),
                   reinterpret_cast<LPARAM>(m_hWnd));
    return TRUE;
}

BOOL CTempicor::ForwardToParent(NMHDR* pHeader, LRESULT* pResult)
{
    const HWND hWndParent = GetParent();
    if (hWndParent == nullptr)
        return FALSE;
    *pResult = ::SendMessageA(hWndParent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                              reinterpret_cast<LPARAM>(pHeader));
    return TRUE;
}

BOOL CTempicor::OnTooltipTextRequest(NMHDR* pHeader, LRESULT* pResult)
{
    // Answered by the parent, whoever asks.
    return ForwardToParent(pHeader, pResult);
}

BOOL CTempicor::OnChildNotification(NMHDR* pHeader, LRESULT* pResult)
{
    // The children's own notifications go on to the parent unchanged.
    if (::GetParent(pHeader->hwndFrom) != m_hWnd)
        return FALSE;
    return ForwardToParent(pHeader, pResult);
}

void CTempicor::OnEditChange()
{
    if (m_pEdit == nullptr)
        return;
    m_pEdit->NoteTextChange();
    const HWND hWndMonthCal = GetPopupMonthCal();
    if (hWndMonthCal == nullptr || m_bSyncingCalendar)
        return;
    // A date within the range becomes the calendar's selection; anything
    // else leaves the calendar where it is.
    const COleDateTime date = ParseDateText(m_pEdit->GetWindowText());
    if (date.GetStatus() != COleDateTime::valid ||
        (m_pMinDate != nullptr && IsDateBefore(date, *m_pMinDate)) ||
        (m_pMaxDate != nullptr && IsDateAfter(date, *m_pMaxDate)))
        return;
    SYSTEMTIME st = DateToSystemTime(date);
    m_bSyncingCalendar = true;
    ::SendMessageA(hWndMonthCal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    m_bSyncingCalendar = false;
}
