// The standard controls: thin typed wrappers of their messages.
#pragma once

#include "Wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    // The general Create of every window stays callable beside this one.
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
    // 0 lifts the limit as far as the edit allows.
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    // The general Create of every window stays callable beside this one.
    using CWnd::Create;
    virtual BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID);
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;
    // Returns the previous image (the caller owns it).
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
    // Paints an owner-drawn button; the parent's WM_DRAWITEM comes back here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    int AddString(LPCSTR lpszItem);
    void ResetContent();
    int GetCount() const;
    CString GetText(int nIndex) const;
};
