#include "TempicorWindow.h"

#include "ParentReflection.h"
#include "TempicorWin32.h"
#include "ThreadHook.h"
#include "WideText.h"

BEGIN_MESSAGE_MAP(CTempicorWindow, CTempicor)
    ON_MESSAGE_NOPARAMS(DTM_SETFORMATA, OnSetFormat)
    ON_MESSAGE_NOPARAMS(DTM_SETFORMATW, OnSetFormat)
    ON_MESSAGE(TPCM_ISVALIDDATESTRING, OnIsValidDateString)
    ON_MESSAGE(TPCM_SETVALIDCHARSONLY, OnSetValidCharsOnly)
    ON_MESSAGE(TPCM_SETVALIDCHARS, OnSetValidChars)
    ON_MESSAGE(TPCM_ISVALIDDATESTRINGW, OnIsValidDateStringW)
    ON_MESSAGE(TPCM_SETVALIDCHARSW, OnSetValidCharsW)
    ON_MESSAGE(TPCM_SETREADONLY, OnSetReadOnly)
    ON_MESSAGE(TPCM_SETBUTTONBITMAPS, OnSetButtonBitmaps)
END_MESSAGE_MAP()

CTempicorWindow::CTempicorWindow()
{
    AttachThreadHook();
}

CTempicorWindow::~CTempicorWindow()
{
    DetachThreadHook();
}

void CTempicorWindow::GiveToWindow()
{
    m_bOwnedByWindow = TRUE;
    // The picker class sends its notifications to the parent it was made with.
    const HWND hWndParent = ::GetParent(m_hWnd);
    if (hWndParent != nullptr && StartParentReflection(this, hWndParent))
        m_hWndReflectingParent = hWndParent;
}

void CTempicorWindow::PostNcDestroy()
{
    // Also a window whose creation failed goes this way: the object is
    // not the window's yet, and its maker deletes it.
    if (!m_bOwnedByWindow)
        return;
    if (m_hWndReflectingParent != nullptr)
        StopParentReflection(this, m_hWndReflectingParent);
    DeleteWhenIdle(this);
}

LRESULT CTempicorWindow::OnSetFormat()
{
    // A library shows its host no message box: a display format, which the
    // control does not support, is refused quietly, and the picker class
    // never gets one either.
    return 0;
}

LRESULT CTempicorWindow::OnIsValidDateString(WPARAM, LPARAM lParam)
{
    return IsValidDateString(reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CTempicorWindow::OnIsValidDateStringW(WPARAM, LPARAM lParam)
{
    const auto pszText = reinterpret_cast<LPCWSTR>(lParam);
    if (pszText == nullptr)
        return IsValidDateString(nullptr);
    return IsValidDateString(NarrowText(pszText));
}

LRESULT CTempicorWindow::OnSetValidCharsOnly(WPARAM wParam, LPARAM)
{
    SetValidCharsOnly(wParam != 0);
    return TRUE;
}

LRESULT CTempicorWindow::OnSetValidChars(WPARAM, LPARAM lParam)
{
    const auto pszChars = reinterpret_cast<LPCSTR>(lParam);
    if (pszChars == nullptr)
        return FALSE;
    SetValidChars(pszChars);
    return TRUE;
}

LRESULT CTempicorWindow::OnSetValidCharsW(WPARAM, LPARAM lParam)
{
    const auto pszChars = reinterpret_cast<LPCWSTR>(lParam);
    if (pszChars == nullptr)
        return FALSE;
    SetValidChars(NarrowText(pszChars));
    return TRUE;
}

LRESULT CTempicorWindow::OnSetReadOnly(WPARAM wParam, LPARAM)
{
    SetReadOnly(wParam != 0);
    return TRUE;
}

LRESULT CTempicorWindow::OnSetButtonBitmaps(WPARAM wParam, LPARAM lParam)
{
    const auto hModule = reinterpret_cast<HINSTANCE>(lParam);
    const UINT nIDBitmap = LOWORD(wParam);
    const UINT nIDBitmapDisabled = HIWORD(wParam);
    // The caller names the module: none holds no bitmaps (the class
    // library's null, the program, would be the host's .exe).
    if (hModule == nullptr && (nIDBitmap != 0 || nIDBitmapDisabled != 0))
        return FALSE;
    return SetButtonBitmaps(hModule, nIDBitmap, nIDBitmapDisabled);
}
