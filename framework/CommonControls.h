// The common controls the system is built on: the date-time picker and the
// month calendar, as thin typed wrappers of their messages.
#pragma once

#include "WindowsVersion.h"

#include <commctrl.h>

#include "OleDateTime.h"
#include "Wnd.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)

public:
    // The general Create of every window stays callable beside this one.
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hWndParent, UINT nID);

    // GDT_VALID, GDT_NONE or GDT_ERROR.
    DWORD GetTime(SYSTEMTIME* pTime) const;
    // Null clears the date (GDT_NONE).
    BOOL SetTime(const SYSTEMTIME* pTime);
    BOOL SetRange(DWORD dwFlags, const SYSTEMTIME pMinMax[2]);
    COLORREF SetMonthCalColor(int iColor, COLORREF color);
    COLORREF GetMonthCalColor(int iColor) const;
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE);
    HFONT GetMonthCalFont() const;
    // The open month calendar, or null.
    HWND GetMonthCalCtrl() const;
};

class CMonthCalCtrl : public CWnd {
    DECLARE_DYNAMIC(CMonthCalCtrl)

public:
    // The general Create of every window stays callable beside this one.
    using CWnd::Create;
    // Creates the calendar at pt with its minimum size.
    BOOL Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID);
    BOOL GetMinReqRect(RECT* pRect) const;
    // Sizes the calendar to its minimum size.
    BOOL SizeMinReq(BOOL bRepaint = TRUE);
    // Each limit counts when given and valid; with neither the range is cleared.
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    BOOL SetCurSel(const SYSTEMTIME& date);
    COLORREF SetColor(int nRegion, COLORREF color);
};
