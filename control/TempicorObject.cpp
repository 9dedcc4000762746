// CTempicor: the object's construction and destruction, and the mouse
// capture it lets go of when it goes.
#include "Tempicor.h"

#include <utility>

#include "TempicorButton.h"
#include "TempicorCalendarWnd.h"
#include "TempicorEditCtrl.h"

IMPLEMENT_DYNAMIC(CTempicor, CDateTimeCtrl)

CTempicor::CTempicor()
    : m_crMonthCal{0xFFFFFFFF, GetSysColor(COLOR_BTNTEXT),
                   GetSysColor(COLOR_ACTIVECAPTION), 0xFFFFFFFF, 0xFFFFFFFF,
                   GetSysColor(COLOR_BTNSHADOW)}
{
}

CTempicor::~CTempicor()
{
    // The capture is let go of only when it is ours (the open calendar's,
    // as a rule): a parent may hold one of its own.
    ReleaseOwnCapture();
    // Destroying a child's window sends the control messages (the focus
    // comes back to it, for one): each pointer is cleared before its object
    // goes, so that no handler meets a deleted child.
    delete std::exchange(m_pEdit, nullptr);
    // An object destroyed before its window never sees its own WM_DESTROY.
    ReleaseButtonImage();
    delete std::exchange(m_pButton, nullptr);
    delete std::exchange(m_pCalendar, nullptr);
    delete m_pMinDate;
    delete m_pMaxDate;
}

void CTempicor::ReleaseOwnCapture() const
{
    const HWND hWndCapture = ::GetCapture();
    if (hWndCapture == nullptr)
        return;
    const auto isOrHolds = [hWndCapture](HWND hWnd) {
        return hWnd != nullptr && (hWnd == hWndCapture || IsChild(hWnd, hWndCapture));
    };
    // The popup is no child of the control: it is owned by the top-level window.
    if (isOrHolds(m_hWnd) || (m_pCalendar != nullptr && isOrHolds(m_pCalendar->m_hWnd)))
        ReleaseCapture();
}
