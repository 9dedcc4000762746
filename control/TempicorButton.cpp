// The drop-down button: gives the focus back to the control after a click,
// turns F4, Alt+Down, Alt+Up, Escape and Enter into the drop-down's
// commands, draws its own face with the visual style in the themed look,
// and has a name for screen readers.
#include "TempicorButton.h"

#include "ChildLayout.h"
#include "DropDownPart.h"
#include "Gdi.h"
#include "NamedAccessible.h"
#include "PlainRectConversion.h"
#include "TempicorCalendarWnd.h"
#include "TempicorStrings.h"
#include "ThemeApi.h"

namespace {

// The block of the bitmap that the face shows, whatever the bitmap's size.
constexpr int kBitmapBlock = 16;

// The platform makes a focused push button a default one; only the
// owner-drawn type is kept. In place: no frame change, no redraw.
void ResetToPushButton(HWND hWnd)
{
    const auto style = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
    if ((style & BS_TYPEMASK) != BS_OWNERDRAW)
        SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(style & ~BS_TYPEMASK));
}

// Its caption is the arrow glyph of "Marlett", which says nothing.
std::wstring ButtonName(HWND)
{
    return kDropDownButtonName;
}

} // namespace

BEGIN_MESSAGE_MAP(CTempicor::CTempicorButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_SYSKEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_GETOBJECT()
END_MESSAGE_MAP()

void CTempicor::CTempicorButton::OnLButtonDown(UINT, POINT)
{
    Default();
    ResetToPushButton(m_hWnd);
}

void CTempicor::CTempicorButton::OnLButtonUp(UINT, POINT)
{
    // A completed click has toggled the popup by the time this returns.
    Default();
    ResetToPushButton(m_hWnd);
    // The control passes it on to the edit child. In read-only mode the
    // focus rests here, where the control would put it back.
    CTempicor* pControl = GetControl();
    if (pControl == nullptr || !pControl->IsReadOnly())
        ::SetFocus(GetParent());
    // Under X11 with no window manager, a window taking the focus raises its
    // top-level window on the display, over the popup the click just opened.
    if (pControl != nullptr && pControl->GetCalendarWnd() != nullptr)
        pControl->GetCalendarWnd()->BringToFront();
}

void CTempicor::CTempicorButton::OnKillFocus(HWND hWndNew)
{
    // In read-only mode the focus rests here, so the parent hears from here
    // when it leaves the control, as from the edit child otherwise.
    CTempicor* pControl = GetControl();
    if (pControl != nullptr && pControl->IsReadOnly() && !pControl->KeepsFocus(hWndNew))
        pControl->NotifyFocusLeft();
    Default();
}

CTempicor* CTempicor::CTempicorButton::GetControl() const
{
    return DYNAMIC_DOWNCAST(CTempicor, CWnd::FromHandlePermanent(GetParent()));
}

void CTempicor::CTempicorButton::OnKeyDown(UINT nChar, UINT, UINT)
{
    Default();
    if (nChar == VK_F4)
        PostDropDownCommand();
}

void CTempicor::CTempicorButton::OnSysKeyDown(UINT nChar, UINT, UINT nFlags)
{
    // As for F4: the button's own processing first.
    Default();
    if (IsDropDownSysKey(nChar, nFlags))
        PostDropDownCommand();
}

void CTempicor::CTempicorButton::PostDropDownCommand()
{
    ::PostMessageA(GetParent(), WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CTempicor::CTempicorButton::OnGetObject(DWORD dwFlags, DWORD dwObjId)
{
    if (const LRESULT result = AnswerGetObject(m_hWnd, dwFlags, dwObjId, &ButtonName))
        return result;
    return Default();
}

BOOL CTempicor::CTempicorButton::PreTranslateMessage(MSG* pMsg)
{
    // Sent, not posted: the answer decides whether the key is used up.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        const WPARAM bCancel = pMsg->wParam == VK_ESCAPE ? 1 : 0;
        if (::SendMessageA(GetParent(), UWM_CLOSECALENDAR, bCancel, 0) != 0)
            return TRUE;
    }
    return CButton::PreTranslateMessage(pMsg);
}

BOOL CTempicor::CTempicorButton::OnEraseBkgnd(HDC hDC)
{
    // The owner-drawn face covers everything; erasing first would flicker.
    // Asked at each erase: a theme change restyles the button in place.
    if (theThemeApi.IsThemed()) {
        SelectObject(hDC, GetStockObject(NULL_BRUSH));
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CTempicor::CTempicorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const HDC hDC = lpDrawItemStruct->hDC;
    const HTHEME hTheme = theThemeApi.m_pfnOpenThemeData != nullptr
                              ? theThemeApi.m_pfnOpenThemeData(m_hWnd, L"COMBOBOX")
                              : nullptr;
    int nState = kStateNormal;
    if (GetState() & BST_PUSHED)
        nState = kStatePressed;
    else if (!IsWindowEnabled() && (GetStyle() & WS_DISABLED))
        nState = kStateDisabled;
    if (theThemeApi.m_pfnDrawThemeBackground != nullptr) {
        theThemeApi.m_pfnDrawThemeBackground(hTheme, hDC, kDropDownButtonPart, nState,
                                             &lpDrawItemStruct->rcItem, nullptr);
    }
    if (theThemeApi.m_pfnCloseThemeData != nullptr)
        theThemeApi.m_pfnCloseThemeData(hTheme);

    const HBITMAP hBitmap = GetBitmap();
    if (hBitmap == nullptr)
        return;
    CMemoryDC memoryDC(hDC, hBitmap);
    BITMAP bm = {};
    GetObjectA(hBitmap, sizeof bm, &bm);
    RECT client = {};
    GetClientRect(&client);
    // Centred by the bitmap's own size on a face that grows with the text.
    const PlainRect place = CenterImage(ToPlainRect(client), bm.bmWidth, bm.bmHeight);
    BitBlt(hDC, place.left, place.top, kBitmapBlock, kBitmapBlock, memoryDC, 0, 0, SRCCOPY);
}
