// The calendar popup: a bordered topmost window under the control holding a
// month calendar that keeps the mouse capture, so that a press anywhere else
// closes it. CTempicor opens and closes it; picking a day sets the edit
// child's text (TempicorNotify.cpp) and closes it.
#include "TempicorCalendarWnd.h"

#include <ctime>
#include <iterator>
#include <utility>

#include "DateText.h"
#include "PlainRectConversion.h"
#include "PopupPlacement.h"
#include "TempicorEditCtrl.h"

namespace {

// WS_POPUP wins over WS_CHILD: a top-level window owned through the control
// (by the control's top-level window), placed in screen coordinates,
// created hidden.
constexpr DWORD kPopupStyle = WS_POPUP | WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER;
// An entry of the control's colour table that leaves the calendar's own.
constexpr COLORREF kKeepColor = 0xFFFFFFFF;

// wnd's client area on the screen, left <= right also for a mirrored window
// (whose client origin maps to its right edge).
RECT ScreenClientRect(const CWnd& wnd)
{
    RECT rect = {};
    wnd.GetClientRect(&rect);
    wnd.ClientToScreen(&rect);
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    return rect;
}

// The work area of the monitor that holds most of hWnd (the nearest one when
// none does): a popup belongs on the control's own monitor.
RECT MonitorWorkArea(HWND hWnd)
{
    RECT window = {};
    ::GetWindowRect(hWnd, &window);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcWork;
    RECT workArea = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    return workArea;
}

bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_RBUTTONDOWN;
}

bool IsButtonUp(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_MBUTTONUP || message == WM_RBUTTONUP;
}

// The button-down message of the first mouse button held right now, or 0.
UINT HeldButtonDownMessage()
{
    if (GetAsyncKeyState(VK_LBUTTON) & 0x8000)
        return WM_LBUTTONDOWN;
    if (GetAsyncKeyState(VK_MBUTTON) & 0x8000)
        return WM_MBUTTONDOWN;
    if (GetAsyncKeyState(VK_RBUTTON) & 0x8000)
        return WM_RBUTTONDOWN;
    return 0;
}

// Destroys the month calendar's own children (its year editor and the
// up-down control that goes with it), while the calendar is still whole.
void CloseEditors(HWND hWndMonthCal)
{
    while (const HWND hWndChild = GetWindow(hWndMonthCal, GW_CHILD))
        DestroyWindow(hWndChild);
}

} // namespace

// ---------------------------------------------------------------------------
// The control's side

LRESULT CTempicor::OnCloseCalendar(WPARAM wParam, LPARAM)
{
    return CloseCalendar(wParam != 0 ? TRUE : FALSE);
}

BOOL CTempicor::OpenCalendar()
{
    m_pCalendar = new CTempicorCalendarWnd(this, 0);
    CTempicorCalendarWnd& popup = *m_pCalendar;

    const RECT workArea = MonitorWorkArea(m_hWnd);
    RECT rect = {};
    GetWindowRect(&rect);
    rect.top = rect.bottom;
    if (rect.bottom >= workArea.bottom)
        rect.bottom = workArea.bottom;
    // Its WM_CREATE makes the month calendar, sizes the popup to it and
    // gives the calendar the capture. A mirrored control's calendar is
    // mirrored too, as a child of the control would be.
    if (!popup.CreateEx(GetExStyle() & WS_EX_LAYOUTRTL, AfxGenericWndClass(), nullptr,
                        kPopupStyle, rect, this, 0)) {
        // Nothing to show: the control stays closed, and the parent hears
        // of no drop-down.
        delete std::exchange(m_pCalendar, nullptr);
        return FALSE;
    }

    // A popup that was made has its month calendar.
    CTempicorMonthCalCtrl& monthCal = *popup.GetMonthCal();
    monthCal.SetRange(m_pMinDate, m_pMaxDate);

    m_strDropDownText = m_pEdit->GetWindowText();

    // The first selection: the text's date, else now, within the range.
    COleDateTime date = DateFromTime(_time64(nullptr));
    if (!m_strDropDownText.IsEmpty()) {
        const COleDateTime typed = ParseDateText(m_strDropDownText);
        if (typed.GetStatus() == COleDateTime::valid)
            date = typed;
    }
    if (m_pMinDate != nullptr && IsDateBefore(date, *m_pMinDate))
        date = *m_pMinDate;
    else if (m_pMaxDate != nullptr && IsDateAfter(date, *m_pMaxDate))
        date = *m_pMaxDate;
    if (date.GetStatus() == COleDateTime::valid)
        monthCal.SetCurSel(DateToSystemTime(date));

    if (m_hMonthCalFont != nullptr)
        monthCal.SetFont(m_hMonthCalFont, TRUE);
    for (int i = 0; i < static_cast<int>(std::size(m_crMonthCal)); ++i) {
        if (m_crMonthCal[i] != kKeepColor)
            monthCal.SetColor(i, m_crMonthCal[i]);
    }

    // Placed once the calendar has its font, which sets its size.
    PlaceCalendar(workArea);
    // Never activated: the focus stays in the edit child.
    popup.ShowWindow(SW_SHOWNA);

    NMHDR header = {};
    NotifyParent(&header, DTN_DROPDOWN);
    return TRUE;
}

void CTempicor::PlaceCalendar(const RECT& workArea)
{
    CTempicorCalendarWnd& popup = *m_pCalendar;
    popup.FitToMonthCal();
    RECT window = {};
    GetWindowRect(&window);
    RECT size = {};
    popup.GetWindowRect(&size);
    const PlainRect place =
        PlacePopup(ToPlainRect(window), ToPlainRect(ScreenClientRect(*this)),
                   ToPlainRect(ScreenClientRect(*m_pEdit)), size.right - size.left,
                   size.bottom - size.top, ToPlainRect(workArea), m_bRightAlign != FALSE,
                   (GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    popup.SetWindowPos(nullptr, place.left, place.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTempicor::RefitCalendar()
{
    if (m_pCalendar != nullptr && m_pCalendar->m_hWnd != nullptr)
        PlaceCalendar(MonitorWorkArea(m_hWnd));
}

BOOL CTempicor::CloseCalendar(BOOL bCancel)
{
    if (m_pCalendar == nullptr)
        return FALSE;
    // Closed as soon as the closing starts: whatever the destruction sets
    // off (capture and focus changes) finds no popup to close again.
    CTempicorCalendarWnd* pCalendar = m_pCalendar;
    m_pCalendar = nullptr;
    if (pCalendar->m_hWnd != nullptr)
        pCalendar->DestroyWindow();
    delete pCalendar;

    if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr)
        m_pEdit->SetFocus();

    if (bCancel && m_pEdit != nullptr) {
        // The edit child reports the change of text to the parent first.
        m_pEdit->SetWindowText(m_strDropDownText);
        NMDATETIMECHANGE change = {};
        const COleDateTime date = ParseDateText(m_strDropDownText);
        if (date.GetStatus() == COleDateTime::valid) {
            change.dwFlags = GDT_VALID;
            change.st = DateToSystemTime(date);
        } else {
            change.dwFlags = GDT_NONE;
        }
        NotifyParent(&change.nmhdr, DTN_DATETIMECHANGE);
    }

    NMHDR header = {};
    NotifyParent(&header, DTN_CLOSEUP);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The popup window

BEGIN_MESSAGE_MAP(CTempicor::CTempicorCalendarWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CTempicor::CTempicorCalendarWnd::CTempicorCalendarWnd(CTempicor* pCtrl, DWORD dwMonthCalStyle)
    : m_pCtrl(pCtrl), m_dwMonthCalStyle(dwMonthCalStyle)
{
}

CTempicor::CTempicorCalendarWnd::~CTempicorCalendarWnd()
{
    delete m_pMonthCal;
}

BOOL CTempicor::CTempicorCalendarWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                                             UINT nID, CCreateContext* pContext)
{
    return CWnd::Create(AfxGenericWndClass(), nullptr, dwStyle, rect, pParentWnd, nID, pContext);
}

void CTempicor::CTempicorCalendarWnd::BringToFront()
{
    // Out of the topmost band and back in: a real change of z-order, which
    // the platform restacks on the display (an unchanged one it skips).
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, flags);
}

BOOL CTempicor::CTempicorCalendarWnd::DestroyWindow()
{
    ReleaseCapture();
    if (m_pMonthCal != nullptr && m_pMonthCal->m_hWnd != nullptr)
        m_pMonthCal->DestroyWindow();
    return CWnd::DestroyWindow();
}

int CTempicor::CTempicorCalendarWnd::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    m_pMonthCal = new CTempicorMonthCalCtrl;
    // The point form gives the calendar its minimum size. A popup without
    // its calendar would be an empty box: then there is no popup.
    const POINT origin = {0, 0};
    m_pMonthCal->Create((m_dwMonthCalStyle & ~WS_VISIBLE) | WS_CHILD, origin, this, kMonthCalId);
    if (m_pMonthCal->m_hWnd == nullptr)
        return -1;
    // Its parent is this popup; the closing messages go to the control.
    m_pMonthCal->SetOwner(m_pCtrl != nullptr ? m_pCtrl->m_hWnd : nullptr);
    FitToMonthCal();
    m_pMonthCal->ShowWindow(SW_SHOW);
    ::SetCapture(m_pMonthCal->m_hWnd);
    return 0;
}

void CTempicor::CTempicorCalendarWnd::FitToMonthCal()
{
    // A popup that was made has its month calendar.
    RECT need = {};
    m_pMonthCal->GetMinReqRect(&need);
    RECT rect = {};
    m_pMonthCal->GetWindowRect(&rect);
    if (rect.right - rect.left != need.right - need.left ||
        rect.bottom - rect.top != need.bottom - need.top) {
        m_pMonthCal->SizeMinReq(TRUE);
        m_pMonthCal->GetWindowRect(&rect);
    }
    CalcWindowRect(&rect);
    // Sized and made topmost once; the same again moves nothing.
    RECT popup = {};
    GetWindowRect(&popup);
    if ((GetExStyle() & WS_EX_TOPMOST) != 0 && popup.right - popup.left == rect.right - rect.left &&
        popup.bottom - popup.top == rect.bottom - rect.top)
        return;
    SetWindowPos(HWND_TOPMOST, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOACTIVATE);
}

void CTempicor::CTempicorCalendarWnd::OnActivateApp(BOOL bActive, DWORD)
{
    Default();
    // Posted: the popup must not go away inside the activation change.
    if (!bActive && m_pCtrl != nullptr)
        m_pCtrl->PostMessage(UWM_CLOSECALENDAR, 1, 0);
}

BOOL CTempicor::CTempicorCalendarWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && m_pCtrl != nullptr &&
        (pHeader->code == MCN_SELECT || pHeader->code == MCN_SELCHANGE)) {
        // MCN_SELECT closes the popup: this object is gone when the control
        // answers, so nothing of it may be touched after the send.
        *pResult = ::SendMessageA(m_pCtrl->m_hWnd, WM_NOTIFY, wParam, lParam);
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------
// The month calendar

BEGIN_MESSAGE_MAP(CTempicor::CTempicorMonthCalCtrl, CMonthCalCtrl)
    ON_WM_CREATE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CTempicor::CTempicorMonthCalCtrl::~CTempicorMonthCalCtrl()
{
    if (m_hWnd != nullptr)
        CloseEditors(m_hWnd);
}

LRESULT CTempicor::CTempicorMonthCalCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A pick destroys this window and deletes this object from inside the
    // default processing; after it only the handle may be used.
    const HWND hWnd = m_hWnd;

    if (message == WM_DESTROY) {
        // An editor of the calendar's own (the year editor that a click on
        // the title's year opens) must go first: the platform's calendar
        // frees its state in its own WM_DESTROY, and an editor still open
        // then reaches into the freed state as it goes.
        CloseEditors(hWnd);
        return CMonthCalCtrl::WindowProc(message, wParam, lParam);
    }

    if (message == m_nSkipMsg) {
        m_nSkipMsg = 0;
        return CMonthCalCtrl::WindowProc(message, wParam, lParam);
    }

    if (IsButtonDown(message)) {
        const POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT client = {};
        GetClientRect(&client);
        if (PtInRect(&client, pt)) {
            ::SetCapture(hWnd);
        } else {
            // Posted: the popup is destroyed after this press is handled.
            ReleaseCapture();
            ::PostMessageA(GetOwner(), UWM_CLOSECALENDAR, 0, 0);
        }
        return CMonthCalCtrl::WindowProc(message, wParam, lParam);
    }

    if (IsButtonUp(message)) {
        CMonthCalCtrl::WindowProc(message, wParam, lParam);
        if (::IsWindow(hWnd))
            ::SetCapture(hWnd);
        return 0;
    }

    if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_DESTROY) {
        // A child such as the year editor went; it had taken the capture.
        ::SetCapture(hWnd);
        return CMonthCalCtrl::WindowProc(message, wParam, lParam);
    }

    if (message == WM_MENUSELECT && HIWORD(wParam) == 0xFFFF && lParam == 0) {
        // A menu of the calendar has closed. The press of a button still
        // held from it is not an outside press.
        ::SetCapture(hWnd);
        m_nSkipMsg = HeldButtonDownMessage();
        return CMonthCalCtrl::WindowProc(message, wParam, lParam);
    }

    return CMonthCalCtrl::WindowProc(message, wParam, lParam);
}
