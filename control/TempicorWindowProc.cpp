// CTempicor::WindowProc: the re-creation shortcut of a template window, then
// the picker messages that the control answers from its own state; all
// others go to the message map and from there to the picker class.
#include "Tempicor.h"

#include "TempicorEditCtrl.h"

LRESULT CTempicor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A template window that has not been re-created yet handles no message
    // itself: the pending re-creation comes first. Except its own
    // destruction (its dialog is going away before the re-creation ran): a
    // new window would go down with the dialog, and the rest of the
    // destruction would reach the new window instead of the old one.
    // The messages that the picker's own children send while they go down
    // with it come later, and must not bring the take-over either. A window
    // that was replaced is shown or hidden as the old one was to be. A
    // take-over that failed gave the template window back as a plain
    // picker, whose own procedure has the message.
    if (m_pEdit == nullptr && m_hWnd != nullptr) {
        const HWND hWndBefore = m_hWnd;
        if (message == WM_DESTROY || message == WM_NCDESTROY) {
            DropPendingRecreate();
        } else if (DispatchPendingRecreate() && m_hWnd != hWndBefore) {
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

    switch (message) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return OnTextMessage(message, wParam, lParam);
    case WM_ERASEBKGND:
        return OnEraseBkgndMessage(wParam, lParam);
    case WM_SETFONT:
        return OnSetFont(wParam, lParam);
    case WM_COMMAND:
        if (LOWORD(wParam) == kEditId && GetParent() != nullptr)
            return OnEditCommand(wParam, lParam);
        break;
    case WM_THEMECHANGED:
        return OnThemeChanged(wParam, lParam);
    case DTM_GETSYSTEMTIME:
        return OnGetSystemTime(reinterpret_cast<SYSTEMTIME*>(lParam));
    case DTM_SETSYSTEMTIME:
        return OnSetSystemTime(wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case DTM_GETRANGE:
        return OnGetRange(reinterpret_cast<SYSTEMTIME*>(lParam));
    case DTM_SETRANGE:
        return OnSetRange(wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case DTM_SETFORMATA:
        return OnSetFormat();
    case DTM_SETMCCOLOR:
        return OnSetMcColor(wParam, static_cast<COLORREF>(lParam));
    case DTM_GETMCCOLOR:
        return OnGetMcColor(wParam);
    case DTM_GETMONTHCAL:
        return OnGetMonthCal();
    case DTM_SETMCFONT:
        return OnSetMcFont(wParam, lParam);
    case DTM_GETMCFONT:
        return OnGetMcFont();
    case DTM_CLOSEMONTHCAL:
        return OnCloseMonthCal();
    default:
        break;
    }
    return CDateTimeCtrl::WindowProc(message, wParam, lParam);
}

LRESULT CTempicor::OnEditCommand(WPARAM wParam, LPARAM)
{
    return ::SendMessageA(GetParent(), WM_COMMAND,
                          MAKEWPARAM(GetDlgCtrlID(), HIWORD(wParam)),
                          reinterpret_cast<LPARAM>(m_hWnd));
}
