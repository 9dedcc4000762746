/*
 * Wraps the date-time picker and the month calendar. Apart from creation and sizing, each method
 * sends one message, with pointers and handles cast to its parameters and the answer cast back.
 * Both controls register the system's date classes before they create a window, since creation by
 * class name fails without them. The calendar then asks its new window how large it must be.
 */
#include "CommonControls.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

namespace {
// Repeated calls do no harm, so each creation simply makes one.
void RegisterDateClasses()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
}
} // namespace

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return Create(dwStyle, rect, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nID);
}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, HWND hWndParent, UINT nID)
{
    // Every picker creation that names these classes passes here, the overload with a CWnd parent
    // included.
    RegisterDateClasses();
    return CreateEx(0, DATETIMEPICK_CLASSA, nullptr, dwStyle | WS_CHILD, rect, hWndParent, nID);
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* pTime) const
{
    // The caller has to see GDT_VALID before it uses the time.
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTime)));
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTime)
{
    // The picker accepts GDT_NONE only when it has the DTS_SHOWNONE style.
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, pTime != nullptr ? GDT_VALID : GDT_NONE,
                                         reinterpret_cast<LPARAM>(pTime)));
}

BOOL CDateTimeCtrl::SetRange(DWORD dwFlags, const SYSTEMTIME pMinMax[2])
{
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, dwFlags, reinterpret_cast<LPARAM>(pMinMax)));
}

COLORREF CDateTimeCtrl::SetMonthCalColor(int iColor, COLORREF color)
{
    return static_cast<COLORREF>(SendMessage(DTM_SETMCCOLOR, static_cast<WPARAM>(iColor), color));
}

COLORREF CDateTimeCtrl::GetMonthCalColor(int iColor) const
{
    return static_cast<COLORREF>(SendMessage(DTM_GETMCCOLOR, static_cast<WPARAM>(iColor)));
}

void CDateTimeCtrl::SetMonthCalFont(HFONT hFont, BOOL bRedraw)
{
    // The redraw flag travels in the low word of the last parameter.
    SendMessage(DTM_SETMCFONT, reinterpret_cast<WPARAM>(hFont), MAKELPARAM(bRedraw, 0));
}

HFONT CDateTimeCtrl::GetMonthCalFont() const
{
    return reinterpret_cast<HFONT>(SendMessage(DTM_GETMCFONT));
}

HWND CDateTimeCtrl::GetMonthCalCtrl() const
{
    return reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL));
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID)
{
    RegisterDateClasses();
    // An empty rectangle at the wanted position: the minimum size depends on the window's font, so
    // the window must exist before it can be asked.
    const RECT rect = {pt.x, pt.y, pt.x, pt.y};
    if (!CreateEx(0, MONTHCAL_CLASSA, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    return SizeMinReq(FALSE);
}

BOOL CMonthCalCtrl::GetMinReqRect(RECT* pRect) const
{
    return static_cast<BOOL>(SendMessage(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(pRect)));
}

BOOL CMonthCalCtrl::SizeMinReq(BOOL bRepaint)
{
    RECT rect = {};
    if (!GetMinReqRect(&rect))
        return FALSE;
    // Position, stacking order and activation stay as they are, so the zero coordinates passed
    // below are ignored.
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (!bRepaint)
        flags |= SWP_NOREDRAW;
    return SetWindowPos(nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top, flags);
}

BOOL CMonthCalCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    // Slot 0 is the lower limit and slot 1 the upper; the flags say which count. With only an
    // upper limit the flags are GDTR_MAX and the zeroed slot 0 is ignored.
    SYSTEMTIME limits[2] = {};
    DWORD flags = 0;
    if (pMinRange != nullptr && pMinRange->GetAsSystemTime(limits[0]))
        flags |= GDTR_MIN;
    if (pMaxRange != nullptr && pMaxRange->GetAsSystemTime(limits[1]))
        flags |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(MCM_SETRANGE, flags, reinterpret_cast<LPARAM>(limits)));
}

BOOL CMonthCalCtrl::SetCurSel(const SYSTEMTIME& date)
{
    return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date)));
}

COLORREF CMonthCalCtrl::SetColor(int nRegion, COLORREF color)
{
    return static_cast<COLORREF>(SendMessage(MCM_SETCOLOR, static_cast<WPARAM>(nRegion), color));
}
