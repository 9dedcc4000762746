// CTempicor's one table: every message the control answers, the picker's
// DTM_* and its children's commands and notifications included, with the
// handler that answers it. WindowProc itself only brings a template
// window's pending take-over first; all else goes by the table, and what
// the table leaves goes to the picker class.
#include "Tempicor.h"

BEGIN_MESSAGE_MAP(CTempicor, CDateTimeCtrl)
    // Creation, take-over and destruction (TempicorWindowCreate.cpp,
    // TempicorTakeOver.cpp).
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_MESSAGE(UWM_RECREATE, OnRecreate)
    ON_WM_DESTROY()
    // The text is the edit child's (TempicorMessages.cpp).
    ON_WM_SETTEXT()
    ON_WM_GETTEXT()
    ON_WM_GETTEXTLENGTH()
    // Fonts and look (TempicorMessages.cpp).
    ON_WM_SETFONT()
    ON_WM_THEMECHANGED()
    // Layout, styles, enabling and focus (TempicorLayout.cpp).
    ON_WM_SIZE()
    ON_WM_NCCALCSIZE()
    ON_WM_STYLECHANGING()
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_NOTIFY_REFLECT_EX(NM_KILLFOCUS, OnReflectKillFocus)
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    // Painting (TempicorPaint.cpp).
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    // The picker's messages (TempicorMessages.cpp).
    ON_MESSAGE_LPARAM(DTM_GETSYSTEMTIME, OnGetSystemTime)
    ON_MESSAGE_PARAMS(DTM_SETSYSTEMTIME, OnSetSystemTime)
    ON_MESSAGE_LPARAM(DTM_GETRANGE, OnGetRange)
    ON_MESSAGE_PARAMS(DTM_SETRANGE, OnSetRange)
    ON_MESSAGE_NOPARAMS(DTM_SETFORMATA, OnSetFormat)
    ON_MESSAGE_PARAMS(DTM_SETMCCOLOR, OnSetMcColor)
    ON_MESSAGE_WPARAM(DTM_GETMCCOLOR, OnGetMcColor)
    ON_MESSAGE_NOPARAMS(DTM_GETMONTHCAL, OnGetMonthCal)
    ON_MESSAGE(DTM_SETMCFONT, OnSetMcFont)
    ON_MESSAGE_NOPARAMS(DTM_GETMCFONT, OnGetMcFont)
    ON_MESSAGE_NOPARAMS(DTM_CLOSEMONTHCAL, OnCloseMonthCal)
    ON_MESSAGE_LPARAM(DTM_GETIDEALSIZE, OnGetIdealSize)
    // The drop-down: the button (F4 clicks it too) and the popup
    // (TempicorNotify.cpp; closing in TempicorCalendar.cpp).
    ON_CONTROL_EX(BN_CLICKED, kButtonId, OnButtonClicked)
    ON_MESSAGE(UWM_CLOSECALENDAR, OnCloseCalendar)
    ON_NOTIFY_ANY_ID_EX(MCN_SELCHANGE, OnCalendarSelChange)
    ON_NOTIFY_ANY_ID_EX(MCN_SELECT, OnCalendarSelect)
    ON_NOTIFY_ANY_ID_EX(MCN_GETDAYSTATE, OnCalendarGetDayState)
    // What the parent hears of the children, and the open calendar
    // following the text (TempicorNotify.cpp).
    ON_CONTROL_ANY_CODE_EX(kEditId, OnEditCommand)
    ON_NOTIFY_ANY_ID_EX(TTN_GETDISPINFOA, OnTooltipTextRequest)
    ON_NOTIFY_ANY_ID_EX(TTN_GETDISPINFOW, OnTooltipTextRequest)
    ON_NOTIFY_ANY_EX(OnChildNotification)
END_MESSAGE_MAP()

LRESULT CTempicor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A template window whose take-over is pending handles no message
    // itself: the take-over comes first. Except its own destruction (its
    // dialog is going away before the take-over ran): a new window would go
    // down with the dialog, and the rest of the destruction would reach the
    // new window instead of the old one. The messages that the picker's own
    // children send while they go down with it come later, and must not
    // bring the take-over either. A window that was replaced is shown or
    // hidden as the old one was to be. A take-over that failed gave the
    // template window back as a plain picker, whose own procedure has the
    // message.
    if (m_takeOver == TakeOver::Pending && m_hWnd != nullptr) {
        const HWND hWndBefore = m_hWnd;
        if (message == WM_DESTROY || message == WM_NCDESTROY) {
            DropPendingTakeOver();
        } else if (DispatchPendingTakeOver() && m_hWnd != hWndBefore) {
            if (m_hWnd == nullptr) {
                const auto pfnOwn =
                    reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWndBefore, GWLP_WNDPROC));
                return CallWindowProcA(pfnOwn, hWndBefore, message, wParam, lParam);
            }
            if (message == WM_SHOWWINDOW) {
                ShowWindow(wParam != 0 ? SW_SHOW : SW_HIDE);
                return CDateTimeCtrl::WindowProc(message, wParam, lParam);
            }
        }
    }
    return CDateTimeCtrl::WindowProc(message, wParam, lParam);
}
