// The calendar popup that drops down below the control, and its month calendar.
#pragma once

#include "CommonControls.h"
#include "Tempicor.h"

class CTempicor::CTempicorMonthCalCtrl : public CMonthCalCtrl {
public:
    CTempicorMonthCalCtrl() = default;
    // The base class destroys a window that is still there, past this
    // class's WindowProc: the editors are closed here for that case.
    ~CTempicorMonthCalCtrl() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Read access for tests; only WindowProc changes it.
    UINT GetSkipMsg() const { return m_nSkipMsg; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    // A button-down message that, the next time it arrives, bypasses the
    // capture rules; 0 = none.
    UINT m_nSkipMsg = 0;
};

class CTempicor::CTempicorCalendarWnd : public CWnd {
public:
    CTempicorCalendarWnd(CTempicor* pCtrl, DWORD dwMonthCalStyle);
    ~CTempicorCalendarWnd() override;

    BOOL DestroyWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext);
    // Makes the popup a topmost window as large as its month calendar's
    // minimum size (for the calendar's font) and its border.
    void FitToMonthCal();
    // Puts the popup back in front of every window on the display, without
    // activating it.
    void BringToFront();
    // The popup's month calendar, made and freed by the popup; null before
    // its WM_CREATE.
    CTempicorMonthCalCtrl* GetMonthCal() const { return m_pMonthCal; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);

    DECLARE_MESSAGE_MAP()

private:
    CTempicorMonthCalCtrl* m_pMonthCal = nullptr;
    CTempicor* m_pCtrl;
    DWORD m_dwMonthCalStyle;
};
