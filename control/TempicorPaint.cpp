// CTempicor: the drop-down button's bitmaps, and the control's own painting
// of a drop-down part with the bitmap when the picker's button serves.
#include "Tempicor.h"

#include "ChildLayout.h"
#include "DropDownPart.h"
#include "Gdi.h"
#include "PlainRectConversion.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"
#include "ThemeApi.h"
#include "WinApp.h"

namespace {

constexpr DWORD kBitmapStyles = BS_BITMAP | BS_CENTER;

// Whether drawing in hWnd's device context can reach its child; also when
// the context does not tell.
bool Reaches(HDC hDC, HWND hWnd, HWND hWndChild)
{
    RECT clip = {};
    if (GetClipBox(hDC, &clip) == ERROR)
        return true;
    RECT child = {};
    GetWindowRect(hWndChild, &child);
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&child), 2);
    RECT both = {};
    return IntersectRect(&both, &clip, &child) != FALSE;
}

// A bitmap id that LoadBitmap finds in hModule (null: the program); 0 asks
// for none.
bool IsBitmapOf(HINSTANCE hModule, UINT nID)
{
    return nID == 0 || FindResourceA(hModule != nullptr ? hModule : AfxGetInstanceHandle(),
                                     MAKEINTRESOURCEA(nID), RT_BITMAP) != nullptr;
}

} // namespace

void CTempicor::ReleaseButtonImage()
{
    if (m_pButton == nullptr || m_pButton->m_hWnd == nullptr)
        return;
    if (const HBITMAP hOld = m_pButton->SetBitmap(nullptr))
        DeleteObject(hOld);
}

BOOL CTempicor::SetButtonBitmaps(UINT nIDBitmap, UINT nIDBitmapDisabled)
{
    return SetButtonBitmaps(m_hBitmapModule, nIDBitmap, nIDBitmapDisabled);
}

BOOL CTempicor::SetButtonBitmaps(HINSTANCE hModule, UINT nIDBitmap, UINT nIDBitmapDisabled)
{
    // Checked first: a failure leaves the ids, the module, the picture and
    // the border as they were.
    if (!IsBitmapOf(hModule, nIDBitmap) || !IsBitmapOf(hModule, nIDBitmapDisabled))
        return FALSE;
    m_hBitmapModule = hModule;
    m_nIDBitmap = nIDBitmap;
    m_nIDBitmapDisabled = nIDBitmapDisabled;
    return ShowButtonBitmaps();
}

BOOL CTempicor::ShowButtonBitmaps()
{
    if (m_pButton == nullptr || m_pButton->m_hWnd == nullptr)
        return TRUE;

    if (m_nIDBitmap == 0) {
        m_pButton->ModifyStyle(kBitmapStyles, 0);
        ReleaseButtonImage();
        if (m_look == ControlLook::ThemedBeforeVista)
            ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
        return TRUE;
    }

    const UINT nID = !m_pButton->IsWindowEnabled() && m_nIDBitmapDisabled != 0
                         ? m_nIDBitmapDisabled
                         : m_nIDBitmap;
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(m_hBitmapModule, nID))
        return FALSE;
    m_pButton->ModifyStyle(0, kBitmapStyles);
    // The button holds the only handle of its image; the control frees it.
    if (const HBITMAP hOld = m_pButton->SetBitmap(bitmap.Detach()))
        DeleteObject(hOld);
    if (HasBitmapBorder())
        ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    return TRUE;
}

BOOL CTempicor::OnEraseBkgnd(HDC hDC)
{
    // The picker's erasing paints over the edit child where the device
    // context reaches it. A button that draws its parent's background
    // behind itself reaches only its own place, and the edit child, painted
    // already, need not be painted again.
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr && Reaches(hDC, m_hWnd, m_pEdit->m_hWnd))
        ::InvalidateRect(m_pEdit->m_hWnd, nullptr, TRUE);
    return static_cast<BOOL>(Default());
}

void CTempicor::PaintBackground()
{
    CPaintDC dc(m_hWnd);
    // Without WS_CLIPCHILDREN the control's device context reaches over the
    // children, which paint themselves.
    for (const CWnd* pChild : {static_cast<const CWnd*>(m_pEdit), static_cast<const CWnd*>(m_pButton)}) {
        if (pChild == nullptr || pChild->m_hWnd == nullptr)
            continue;
        RECT rect = {};
        pChild->GetWindowRect(&rect);
        ScreenToClient(&rect);
        ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    // The picker's erasing paints the background it would have; its own
    // painting would add its date and button wherever the children leave a
    // strip uncovered.
    DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), 0);
}

void CTempicor::OnPaint()
{
    if (m_pButton != nullptr) {
        PaintBackground();
        return;
    }
    Default();
    // Only the picker's own drop-down button (no button child) gets the
    // bitmap painted over it, on every paint.
    if (m_nIDBitmap == 0)
        return;
    CClientDC dc(m_hWnd);

    DATETIMEPICKERINFO info = {};
    info.cbSize = sizeof info;
    DefWindowProc(DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&info));
    const RECT rcButton = info.rcButton;
    // A picker that tells no button rectangle (the message is Vista's) gives
    // nothing to paint over; the bitmap would land on the edit child.
    if (IsRectEmpty(&rcButton))
        return;
    const BOOL bDisabled = !IsWindowEnabled();

    // Drawn as the picker's own button is drawn now, with the visual style
    // of the moment.
    if (theThemeApi.IsThemed()) {
        int nState = kStateNormal;
        if (bDisabled) {
            nState = kStateDisabled;
        } else if (SendMessage(DTM_GETMONTHCAL) != 0) {
            nState = kStatePressed;
        } else {
            POINT cursor = {};
            GetCursorPos(&cursor);
            ::ScreenToClient(m_hWnd, &cursor);
            if (PtInRect(&rcButton, cursor))
                nState = kStateHot;
        }
        if (theThemeApi.m_pfnOpenThemeData != nullptr) {
            const HTHEME hTheme = theThemeApi.m_pfnOpenThemeData(m_hWnd, L"COMBOBOX");
            if (theThemeApi.m_pfnDrawThemeBackground != nullptr)
                theThemeApi.m_pfnDrawThemeBackground(hTheme, dc, kDropDownButtonPart, nState,
                                                     &rcButton, nullptr);
            if (theThemeApi.m_pfnCloseThemeData != nullptr)
                theThemeApi.m_pfnCloseThemeData(hTheme);
        }
    } else {
        RECT frame = rcButton;
        DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
    }

    CBitmap bitmap;
    if (!bitmap.LoadBitmap(m_hBitmapModule, bDisabled && m_nIDBitmapDisabled != 0
                                                ? m_nIDBitmapDisabled
                                                : m_nIDBitmap))
        return;
    BITMAP bm;
    bitmap.GetBitmap(&bm);
    const PlainRect place = CenterImage(ToPlainRect(rcButton), bm.bmWidth, bm.bmHeight);
    CMemoryDC memory(dc, bitmap);
    BitBlt(dc, place.left, place.top, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
}
