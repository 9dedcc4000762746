// CWnd: a C++ object attached to a window. Messages reach the object through
// its WindowProc and message map; whatever it leaves unhandled goes to the
// window's previous procedure (Default). The object is attached before the
// window's first message, and detached when the window is destroyed.
#pragma once

#include "WindowsVersion.h"

#include "MessageMap.h"
#include "String.h"

struct CCreateContext;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    // Destroys the window if it still exists.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }

    // The object attached to a window of this thread, or null (also for a
    // window of another thread).
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Creation. The object sees the window's messages from the very first one;
    // PreSubclassWindow runs before it.
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, HWND hWndParent, UINT nID, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    // Attaches the object to an existing window; PreSubclassWindow runs first.
    BOOL SubclassWindow(HWND hWnd);
    // Detaches the object from its window, which gets its own procedure
    // back; returns that window.
    HWND UnsubclassWindow();
    virtual BOOL DestroyWindow();

    // Message handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // A parent offers a child its WM_NOTIFY, WM_DRAWITEM and WM_CTLCOLOR*
    // first; TRUE answers the message with *pResult.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The message in hand, to the window's previous procedure.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Thin wrappers.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Changes the style; nFlags other than 0 are passed to SetWindowPos
    // (e.g. SWP_FRAMECHANGED). FALSE when nothing changed.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    HWND GetParent() const;
    HWND GetDlgItem(int nID) const;
    HWND GetOwner() const;
    void SetOwner(HWND hWndOwner) { m_hWndOwner = hWndOwner; }
    CString GetWindowText() const;
    void SetWindowText(LPCSTR lpszText);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPRECT lpRect) const;
    void MoveWindow(const RECT& rect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL ShowWindow(int nCmdShow);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    HWND SetFocus();
    static HWND GetFocus();
    void Invalidate(BOOL bErase = TRUE);
    void SetFont(HFONT hFont, BOOL bRedraw = TRUE);
    HFONT GetFont() const;
    // Grows a client rectangle to the window rectangle for the window's style.
    void CalcWindowRect(LPRECT lpClientRect) const;

protected:
    virtual void PreSubclassWindow();
    // After the window is gone and the object detached.
    virtual void PostNcDestroy();
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Default processing for the handlers of the message maps.
    int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnEnable(BOOL) { Default(); }
    void OnSetFocus(HWND) { Default(); }
    void OnKillFocus(HWND) { Default(); }
    void OnCancelMode() { Default(); }
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
    void OnStyleChanging(int, LPSTYLESTRUCT) { Default(); }
    void OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    LRESULT OnGetObject(DWORD, DWORD) { return Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(HDC) { return static_cast<BOOL>(Default()); }
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    BOOL OnSetCursor(HWND, UINT, UINT) { return static_cast<BOOL>(Default()); }
    void OnSettingChange(UINT, LPCSTR) { Default(); }
    void OnLButtonDown(UINT, POINT) { Default(); }
    void OnLButtonUp(UINT, POINT) { Default(); }
    void OnActivateApp(BOOL, DWORD) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }

    friend class CWindowCreationHook;

private:
    static LRESULT CALLBACK StandardWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND hWnd);
    void HookWindowProc();
    void DetachDestroyed(HWND hWnd);
    BOOL ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT* pResult);

    WNDPROC m_pfnSuper = nullptr;
    HWND m_hWndOwner = nullptr;
};

// Name of the class library's generic window class (registered on first use).
LPCSTR AfxGenericWndClass();
// Unregisters it, for a DLL of the library that is about to be freed; it
// fails and changes nothing while a window of the class exists. The next
// AfxGenericWndClass registers it again.
void AfxUnregisterGenericWndClass();

// How many messages this thread's windows of the library are handling right
// now, the innermost included: code that frees a window's object must not
// run while an outer handler may still use it.
int AfxMessageDepth();

// Attaches pWnd to the next window that the thread creates with the given
// parent and menu/id, for as long as the object lives. Used by window and
// dialog creation.
class CWindowCreationHook {
public:
    CWindowCreationHook(CWnd* pWnd, HWND hWndParent, HMENU hMenu);
    ~CWindowCreationHook();
    CWindowCreationHook(const CWindowCreationHook&) = delete;
    CWindowCreationHook& operator=(const CWindowCreationHook&) = delete;

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
    CWnd* m_pWnd;
    HWND m_hWndParent;
    HMENU m_hMenu;
    CWindowCreationHook* m_pOuter;
    HHOOK m_hHook;
};
