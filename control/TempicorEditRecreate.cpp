// CTempicor::RecreateEditWindow: an edit window made again, for the styles
// an edit reads only when it is created.
#include "Tempicor.h"

#include "RecreatedWindow.h"

BOOL CTempicor::RecreateEditWindow(CWnd* pWnd, LPVOID lpParam)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    const HWND hWndParent = pWnd->GetParent();
    if (hWndParent == nullptr)
        return FALSE;

    const RecreatedWindow old = RecreatedWindow::Of(*pWnd, hWndParent);
    const CString text = pWnd->GetWindowText();
    const bool bHadFocus = GetFocus() == pWnd->m_hWnd;

    // A focused window that is hidden on its way out hands the focus to its
    // parent, and the control would hand it straight back to the dying
    // window. Without WS_VISIBLE it goes quietly; the new window takes the
    // focus below.
    if (bHadFocus)
        SetWindowLongA(pWnd->m_hWnd, GWL_STYLE, static_cast<LONG>(old.style & ~WS_VISIBLE));
    pWnd->DestroyWindow();
    // A window name of 32767 characters or more makes the creation fail:
    // such a text goes in afterwards.
    constexpr int kMaxCreationText = 32766;
    const bool bTextAtCreation = text.GetLength() <= kMaxCreationText;
    if (!pWnd->CreateEx(old.exStyle, "EDIT", bTextAtCreation ? text.GetString() : "", old.style,
                        old.rect, hWndParent, old.id, lpParam))
        return FALSE;
    if (!bTextAtCreation)
        pWnd->SetWindowText(text);
    pWnd->SetFont(old.hFont, TRUE);
    old.RestoreZOrder(*pWnd);
    if (bHadFocus)
        pWnd->SetFocus();
    return TRUE;
}
