// CTempicor: the drop-down command of the button and of F4, and the
// notifications the control receives: the open calendar's selection becomes
// the edit child's text and the parent's DTN_DATETIMECHANGE; the children's
// own notifications and tooltip requests go on to the parent unchanged.
#include "Tempicor.h"

#include "DateText.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"

namespace {

// TTN_GETDISPINFOA and TTN_GETDISPINFOW: answered by the parent, whoever asks.
bool IsTooltipTextRequest(UINT code)
{
    return code == TTN_GETDISPINFOA || code == TTN_GETDISPINFOW;
}

} // namespace

bool CTempicor::IsDropDownSysKey(UINT nChar, UINT nFlags)
{
    return (nChar == VK_DOWN || nChar == VK_UP) && (nFlags & KF_ALTDOWN) != 0;
}

BOOL CTempicor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Each click of the button (or F4) toggles the popup, keeping the date.
    // Only our own button's: id 2 is IDCANCEL as well, which a menu or an
    // accelerator may send, and in native drop-down mode, where there is
    // no button, the picker's own calendar is the one to open. Nor does
    // such a command go on to the picker class: it takes a click from no
    // window for a click of its check box, and reports a date change.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kButtonId) {
        const bool bFromOwnButton = m_pButton != nullptr && m_pButton->m_hWnd != nullptr &&
                                    reinterpret_cast<HWND>(lParam) == m_pButton->m_hWnd;
        if (!bFromOwnButton)
            return TRUE;
        if (m_pCalendar != nullptr)
            CloseCalendar(FALSE);
        else
            OpenCalendar();
        return TRUE;
    }
    return CDateTimeCtrl::OnCommand(wParam, lParam);
}

BOOL CTempicor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader == nullptr)
        return CDateTimeCtrl::OnNotify(wParam, lParam, pResult);

    // The edit child and the button are no calendar; not asking saves a
    // message on each of their notifications (one with every paint).
    const bool bFromEditOrButton =
        (m_pEdit != nullptr && pHeader->hwndFrom == m_pEdit->m_hWnd) ||
        (m_pButton != nullptr && pHeader->hwndFrom == m_pButton->m_hWnd);
    const auto hWndMonthCal =
        bFromEditOrButton ? nullptr : reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL));
    if (hWndMonthCal != nullptr && pHeader->hwndFrom == hWndMonthCal) {
        const UINT code = pHeader->code;
        // Our own popup drives the date only in the looks that have our own
        // button; the picker's calendar tells the parent itself.
        const bool bOwnDropDown = m_look != ControlLook::ThemedVista;
        if (code == MCN_SELCHANGE || code == MCN_SELECT) {
            const auto* pSelChange = reinterpret_cast<const NMSELCHANGE*>(pHeader);
            if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr)
                m_pEdit->SetWindowText(FormatDateText(DateFromSystemTime(pSelChange->stSelStart)));
            if (bOwnDropDown) {
                NMDATETIMECHANGE change = {};
                change.dwFlags = GDT_VALID;
                change.st = pSelChange->stSelStart;
                NotifyParent(&change.nmhdr, DTN_DATETIMECHANGE);
                if (code == MCN_SELECT)
                    CloseCalendar(FALSE);
            }
        }
        if ((code == MCN_SELCHANGE || code == MCN_SELECT || code == MCN_GETDAYSTATE) &&
            bOwnDropDown) {
            *pResult = 0;
            return TRUE;
        }
    }

    const HWND hWndParent = GetParent();
    const bool bFromChild = ::GetParent(pHeader->hwndFrom) == m_hWnd;
    if ((bFromChild || IsTooltipTextRequest(pHeader->code)) && hWndParent != nullptr) {
        *pResult = ::SendMessageA(hWndParent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), lParam);
        return TRUE;
    }
    return CDateTimeCtrl::OnNotify(wParam, lParam, pResult);
}
