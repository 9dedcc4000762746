// CTempicor: a free-text date edit control that stands in for the platform's
// date-time picker. It is a window of the picker class whose face is covered
// by its own edit child (and, in own drop-down mode, a drop-down button); the
// date is whatever the edit child's text says.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>

#include "ArrowFont.h"
#include "ChildLayout.h"
#include "CommonControls.h"
#include "ControlLook.h"
#include "OleDateTime.h"
#include "String.h"

// Private messages to the control's own window.
inline constexpr UINT UWM_CLOSECALENDAR = WM_USER + 1; // wParam nonzero = cancel
inline constexpr UINT UWM_RECREATE = WM_USER + 2;

class CTempicor : public CDateTimeCtrl {
    DECLARE_DYNAMIC(CTempicor)

public:
    class CTempicorEditCtrl;
    class CTempicorButton;
    class CTempicorCalendarWnd;
    class CTempicorMonthCalCtrl;

    // Fixed child ids.
    static constexpr UINT kEditId = 1;
    static constexpr UINT kButtonId = 2;
    static constexpr UINT kMonthCalId = 3;
    // The style bit of the style-driven read-only mode (ES_READONLY's value).
    static constexpr DWORD kReadOnlyStyle = 0x0800;

    CTempicor();
    ~CTempicor() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    // The same for a parent that is a plain window handle.
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hWndParent, UINT nID);
    // TRUE when pszText (or, when it is null or empty, the control's text) is a date.
    virtual BOOL IsValidDateString(LPCSTR pszText = nullptr);
    // The drop-down button's pictures, normal and disabled (0: none), from
    // the bitmap module. FALSE, and nothing changes, when either is not there.
    BOOL SetButtonBitmaps(UINT nIDBitmap, UINT nIDBitmapDisabled);
    // The module whose resources hold the button bitmaps; null (the default)
    // is the program's. Takes effect with the next SetButtonBitmaps.
    void SetBitmapModule(HINSTANCE hModule) { m_hBitmapModule = hModule; }
    void SetValidCharsOnly(BOOL bOn);
    void SetValidChars(LPCSTR pszChars);
    void SetReadOnly(BOOL bReadOnly);

    // Replaces the edit window of pWnd by a new one with the same style, text,
    // place, id, font and z-order; the object and its settings survive.
    static BOOL RecreateEditWindow(CWnd* pWnd, LPVOID lpParam);

    // Read access to the state, for the nested classes and for tests. Only
    // the control's own handlers and the methods above change it.
    CTempicorEditCtrl* GetEditCtrl() const { return m_pEdit; }
    CTempicorButton* GetButton() const { return m_pButton; }
    CTempicorCalendarWnd* GetCalendarWnd() const { return m_pCalendar; }
    ControlLook GetLook() const { return m_look; }
    UINT GetBitmapId() const { return m_nIDBitmap; }
    UINT GetDisabledBitmapId() const { return m_nIDBitmapDisabled; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsReadOnlyStyle() const { return m_bReadOnlyStyle; }
    BOOL IsDisabled() const { return m_bDisabled; }
    BOOL IsRightAligned() const { return m_bRightAlign; }
    BOOL IsValidCharsOnly() const { return m_bValidCharsOnly; }
    const CString& GetValidChars() const { return m_strValidChars; }

protected:
    // SetButtonBitmaps from hModule, which becomes the bitmap module when
    // both are there.
    BOOL SetButtonBitmaps(HINSTANCE hModule, UINT nIDBitmap, UINT nIDBitmapDisabled);

    void PreSubclassWindow() override;
    // Brings a pending take-over first; the message map does the rest.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The handlers of the message map (TempicorWindowProc.cpp), in its order.
    // Creation, take-over and destruction.
    BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnRecreate(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    // The text.
    LRESULT OnSetText(LPCSTR pszText);
    LRESULT OnGetText(WPARAM nMaxCount, LPSTR pszBuffer);
    LRESULT OnGetTextLength();
    // Fonts and look.
    void OnSetFont(HFONT hFont, BOOL bRedraw);
    void OnThemeChanged();
    // Layout, styles, enable and focus.
    void OnSize(UINT nType, int cx, int cy);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnEnable(BOOL bEnable);
    void OnSetFocus(HWND hWndOld);
    BOOL OnReflectKillFocus(NMHDR* pNMHDR, LRESULT* pResult);
    void OnCancelMode();
    void OnLButtonDown(UINT nFlags, POINT point);
    void OnLButtonDblClk(UINT nFlags, POINT point);
    // Painting.
    BOOL OnEraseBkgnd(HDC hDC);
    void OnPaint();
    // The picker's messages.
    LRESULT OnGetSystemTime(SYSTEMTIME* pTime);
    LRESULT OnSetSystemTime(WPARAM wFlag, const SYSTEMTIME* pTime);
    LRESULT OnGetRange(SYSTEMTIME* pRange);
    LRESULT OnSetRange(WPARAM wFlags, const SYSTEMTIME* pRange);
    LRESULT OnSetFormat();
    LRESULT OnSetMcColor(WPARAM wIndex, COLORREF color);
    LRESULT OnGetMcColor(WPARAM wIndex);
    LRESULT OnGetMonthCal();
    LRESULT OnSetMcFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMcFont();
    LRESULT OnCloseMonthCal();
    LRESULT OnGetIdealSize(SIZE* pSize);
    // The drop-down.
    BOOL OnButtonClicked(HWND hWndFrom);
    LRESULT OnCloseCalendar(WPARAM wParam, LPARAM lParam);
    BOOL OnCalendarSelChange(NMHDR* pHeader, LRESULT* pResult);
    BOOL OnCalendarSelect(NMHDR* pHeader, LRESULT* pResult);
    BOOL OnCalendarGetDayState(NMHDR* pHeader, LRESULT* pResult);
    // What the parent hears of the children.
    BOOL OnEditCommand(UINT nCode, HWND hWndFrom);
    // The edit child's text changed: the open calendar follows it.
    void OnEditChange();
    BOOL OnTooltipTextRequest(NMHDR* pHeader, LRESULT* pResult);
    BOOL OnChildNotification(NMHDR* pHeader, LRESULT* pResult);

    // The take-over of a template window.
    bool DispatchPendingTakeOver();
    void DropPendingTakeOver();
    // Gives the template window itself its children, keeping its handle.
    LRESULT CompleteTemplateWindow();
    // Replaces the template window by a new one of the control's own.
    LRESULT RecreateWindow();
    // A take-over that failed: the children made go, the template window
    // is a plain picker again as it was, the object has no window; -1 with
    // the system's error kept.
    LRESULT GiveTemplateWindowBack();
    // The children, made in their places for hFont, the font they are to
    // get, and the settings kept for them; -1 when a child fails.
    int CreateChildren(DWORD dwStyle, HFONT hFont);

    // A press on the control's own face, where no child takes it.
    void TakePress();
    // The style-driven read-only mode switched on or off.
    void ApplyReadOnlyStyle(BOOL bOn);
    // The edit child shows the read-only mode that the asked-for mode and
    // the style decide together.
    void ShowEditReadOnly();

    // The calendar popup.
    BOOL OpenCalendar();
    BOOL CloseCalendar(BOOL bCancel);
    // Sizes the open popup to its calendar and puts it in its place by the
    // control, inside workArea.
    void PlaceCalendar(const RECT& workArea);
    // The same after the calendar's font changed while it is open.
    void RefitCalendar();
    // The calendar's selection becomes the text; with the control's own
    // drop-down the parent hears it as a change, and bClose closes the
    // popup. TRUE when that answered the notification.
    BOOL TakeCalendarSelection(NMHDR* pHeader, LRESULT* pResult, bool bClose);
    // Whether pHeader comes from the month calendar that is open.
    bool IsFromOpenMonthCal(const NMHDR* pHeader);
    // The parent answers pHeader as if the control had sent it.
    BOOL ForwardToParent(NMHDR* pHeader, LRESULT* pResult);

    // Helpers shared by the handlers.
    // Alt+Down and Alt+Up, which toggle the drop-down as F4 does (they come
    // as WM_SYSKEYDOWN; nFlags is the high word of its lParam).
    static bool IsDropDownSysKey(UINT nChar, UINT nFlags);
    // The month calendar of the open popup, or null.
    HWND GetPopupMonthCal() const;
    // Sends pHeader (and the record it heads) to the parent; nothing without one.
    void NotifyParent(NMHDR* pHeader, int nCode) const;
    // A bitmap in the themed look before Vista: the control carries
    // WS_BORDER and the edit child a 2-pixel inset that goes with it.
    bool HasBitmapBorder() const;
    bool HasBitmapBorder(ControlLook look) const;
    // The look the probes give right now; a new window takes it.
    static ControlLook LookFromProbes();
    HFONT ParentFont() const;
    // The font a new control starts with, sent once; hHeld is the font its
    // window holds now.
    void ApplyStartFont(HFONT hFont, HFONT hHeld);
    // The edit child takes hFont, the button its own "Marlett".
    void GiveChildrenFont(HFONT hFont, BOOL bRedraw);
    // The focus that reached the control goes on to a child.
    void PassFocusToChild();
    // Whether focus going to hWndNew stays inside the control: its own
    // window, the open month calendar, or in read-only mode, where the focus
    // rests on the button, either child.
    bool KeepsFocus(HWND hWndNew) const;
    // The parent hears NM_KILLFOCUS in the control's name.
    void NotifyFocusLeft() const;
    // The shared "Marlett" of the arrow's size for the current line, to the
    // button when it changed.
    void GiveButtonArrowFont(BOOL bRedraw);
    // Measures the line of text the children are sized for, in hFont.
    void MeasureLine(HFONT hFont);
    // Places the children for a client area of cx by cy, unless nothing
    // they depend on changed since they were last placed; without bRepaint
    // the moved children wait for whoever repaints them.
    void LayoutChildren(int cx, int cy, BOOL bRepaint = TRUE);
    // The look the children are placed for, and the edit child's height
    // for the line last measured.
    ControlLook LayoutLook() const;
    int EditHeight() const;
    // The places for a client area of cx by cy, taken as the last ones;
    // none when they are the last ones already.
    std::optional<ChildPlacement> NewPlacement(int cx, int cy);
    // Own drop-down mode: the client area outside the children shows the
    // picker's background only, never its own face.
    void PaintBackground();
    // Takes the image out of the button and deletes it (the control owns it).
    void ReleaseButtonImage();
    // The button shows the stored bitmaps as its state asks, with the
    // border that goes with them.
    BOOL ShowButtonBitmaps();
    // The edit child's text, or the text messages' answers without it.
    LRESULT SendToEdit(UINT message, WPARAM wParam, LPARAM lParam);
    // Releases the mouse capture when the control, a child or the popup holds it.
    void ReleaseOwnCapture() const;

    DECLARE_MESSAGE_MAP()

private:
    CTempicorEditCtrl* m_pEdit = nullptr;
    CTempicorButton* m_pButton = nullptr;
    UINT m_nIDBitmap = 0;
    UINT m_nIDBitmapDisabled = 0;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bReadOnlyStyle = FALSE;
    BOOL m_bDisabled = FALSE;
    BOOL m_bRightAlign = FALSE;
    CTempicorCalendarWnd* m_pCalendar = nullptr;
    CString m_strDropDownText;
    // The text and the open calendar's selection are being brought into
    // step, one from the other: what that sets off is no change of the user's.
    bool m_bSyncingCalendar = false;
    // A window the control made needs no take-over; a template window it
    // subclassed has one pending until its first message, and then it is
    // done. Back to not yet when the window goes.
    enum class TakeOver { NotYet, Pending, Done };
    TakeOver m_takeOver = TakeOver::NotYet;
    COleDateTime* m_pMinDate = nullptr;
    COleDateTime* m_pMaxDate = nullptr;
    HFONT m_hMonthCalFont = nullptr;
    COLORREF m_crMonthCal[6];
    BOOL m_bValidCharsOnly = FALSE;
    CString m_strValidChars;
    // Decided when the window is created (WM_NCCREATE, the first message a
    // new window gets; its WM_NCCALCSIZE comes before WM_CREATE and depends
    // on it); only a theme change moves it between the two own-button looks.
    ControlLook m_look = ControlLook::Classic;
    // The arrow's font held for the button; let go of when replaced or when
    // the control goes.
    CArrowFont m_arrowFont;
    // The line of text of the font last measured (m_hLineFont, null for the
    // device context's own), valid once m_bLineMeasured.
    TextLine m_line;
    HFONT m_hLineFont = nullptr;
    bool m_bLineMeasured = false;
    // What the children were last placed for; the same again moves nothing.
    struct LayoutInputs {
        ControlLook look;
        int cx;
        int cy;
        int editHeight;
        int buttonWidth;
        friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
    };
    std::optional<LayoutInputs> m_lastLayout;
    // The font the re-created window starts with, handed to its WM_CREATE.
    HFONT m_hStartFont = nullptr;
    bool m_bStartFontGiven = false;
    // The module the button bitmaps are loaded from; null: the program.
    HINSTANCE m_hBitmapModule = nullptr;
};
