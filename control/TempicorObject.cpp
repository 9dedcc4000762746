// CTempicor: the object's construction and destruction.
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
    ReleaseCapture();
}
