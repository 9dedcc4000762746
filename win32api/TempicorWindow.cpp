#include "TempicorWindow.h"

#include "ParentReflection.h"
#include "TempicorWin32.h"
#include "ThreadHook.h"

BEGIN_MESSAGE_MAP(CTempicorWindow, CTempicor)
    ON_MESSAGE(UWM_RECREATE, OnRecreate)
    ON_MESSAGE(TPCM_ISVALIDDATESTRING, OnIsValidDateString)
    ON_MESSAGE(TPCM_SETVALIDCHARSONLY, OnSetValidCharsOnly)
    ON_MESSAGE(TPCM_SETVALIDCHARS, OnSetValidChars)
    ON_MESSAGE(TPCM_SETREADONLY, OnSetReadOnly)
    ON_MESSAGE(TPCM_SETBUTTONBITMAPS, OnSetButtonBitmaps)
END_MESSAGE_MAP()

namespace {

// A bitmap id that LoadBitmap would find in hModule; 0 asks for none.
bool IsBitmapOf(HINSTANCE hModule, UINT nID)
{
    return nID == 0 ||
           (hModule != nullptr && FindResourceA(hModule, MAKEINTRESOURCEA(nID), RT_BITMAP) != nullptr);
}

} // namespace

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

LRESULT CTempicorWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A library shows its host no message box: a display format, which the
    // control does not support, is refused quietly, and the picker class
    // never gets one either.
    if (message == DTM_SETFORMATA || message == DTM_SETFORMATW)
        return 0;
    return CTempicor::WindowProc(message, wParam, lParam);
}

LRESULT CTempicorWindow::OnRecreate(WPARAM wParam, LPARAM lParam)
{
    // The take-over's re-creation is done by the time the host has the
    // handle; one asked for later would take the host's handle away.
    if (m_bOwnedByWindow)
        return 0;
    return CTempicor::OnRecreate(wParam, lParam);
}

LRESULT CTempicorWindow::OnIsValidDateString(WPARAM, LPARAM lParam)
{
    return IsValidDateString(reinterpret_cast<LPCSTR>(lParam));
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
    // Checked first, so that a failure leaves the ids and the module as they were.
    if (!IsBitmapOf(hModule, nIDBitmap) || !IsBitmapOf(hModule, nIDBitmapDisabled))
        return FALSE;
    SetBitmapModule(hModule);
    return SetButtonBitmaps(nIDBitmap, nIDBitmapDisabled);
}
