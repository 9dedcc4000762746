// CTempicor: the take-over of a template window. A picker of the dialog's
// template becomes the control on its first message after the dialog's
// set-up: in place, keeping its handle, when the picker made it as the
// control would have; otherwise a new window replaces it.
#include "Tempicor.h"

#include <utility>

#include "PickerStyles.h"
#include "RecreatedWindow.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"

namespace {

// A template window made with any of these is no window the control could
// have made: it is replaced by one made without them.
bool NeedsNewWindow(DWORD dwStyle)
{
    return (dwStyle & (kStylesPickerActsOn | CTempicor::kReadOnlyStyle)) != 0;
}

} // namespace

void CTempicor::PreSubclassWindow()
{
    CDateTimeCtrl::PreSubclassWindow();
    if (m_takeOver == TakeOver::Done)
        return;
    m_takeOver = TakeOver::Pending;
    PostMessage(UWM_RECREATE);
}

bool CTempicor::DispatchPendingTakeOver()
{
    MSG msg;
    if (!PeekMessageA(&msg, m_hWnd, UWM_RECREATE, UWM_RECREATE, PM_REMOVE))
        return false;
    DispatchMessageA(&msg);
    return true;
}

void CTempicor::DropPendingTakeOver()
{
    MSG msg;
    PeekMessageA(&msg, m_hWnd, UWM_RECREATE, UWM_RECREATE, PM_REMOVE);
    m_takeOver = TakeOver::NotYet;
}

LRESULT CTempicor::OnRecreate(WPARAM, LPARAM)
{
    // Once only: a take-over asked for later would take the host's handle
    // away.
    if (m_takeOver != TakeOver::Pending)
        return 0;
    m_takeOver = TakeOver::Done;
    if (!NeedsNewWindow(GetStyle()))
        return CompleteTemplateWindow();
    return RecreateWindow();
}

LRESULT CTempicor::CompleteTemplateWindow()
{
    // The template window was made before the control saw it: the look is
    // decided now, as for a window of its own.
    m_look = LookFromProbes();
    const bool bHadFocus = GetFocus() == m_hWnd;
    const HFONT hHeld = GetFont();
    const HFONT hFont = hHeld != nullptr ? hHeld : ParentFont();
    if (CreateChildren(GetStyle(), hFont) == -1)
        return GiveTemplateWindowBack();

    // A new picker's own date (which its own calendar shows) is the day it
    // was made; a date given to the template window is not carried over.
    SYSTEMTIME now;
    GetLocalTime(&now);
    SYSTEMTIME held = {};
    DefWindowProc(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&held));
    if (held.wYear != now.wYear || held.wMonth != now.wMonth || held.wDay != now.wDay)
        DefWindowProc(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
    ApplyStartFont(hFont, hHeld);
    // The children were placed for the client area as it was; the settings
    // given before may have changed it since (a bitmap's border).
    RECT client;
    GetClientRect(&client);
    LayoutChildren(client.right, client.bottom);
    if (bHadFocus)
        PassFocusToChild();
    return 0;
}

LRESULT CTempicor::RecreateWindow()
{
    HWND hWndParent = GetParent();
    if (hWndParent == nullptr)
        hWndParent = GetDesktopWindow();

    const bool hadFocus = GetFocus() == m_hWnd;
    RecreatedWindow old = RecreatedWindow::Of(*this, hWndParent);

    // The new window takes its look from the probes as it is created, with
    // nothing in between that could change them; its border must be in the
    // style it is created with.
    if (HasBitmapBorder(LookFromProbes()))
        old.style |= WS_BORDER;

    // The new window is made before the old one goes, so that a failure
    // leaves the old one as it was. Meanwhile the old one is a plain picker.
    const HWND hWndOld = UnsubclassWindow();

    // WM_CREATE gives the new window this font, once.
    m_hStartFont = old.hFont != nullptr
                       ? old.hFont
                       : reinterpret_cast<HFONT>(::SendMessageA(hWndParent, WM_GETFONT, 0, 0));
    m_bStartFontGiven = true;
    const BOOL bCreated =
        CreateEx(old.exStyle, DATETIMEPICK_CLASSA, nullptr, old.style, old.rect, hWndParent, old.id);
    m_bStartFontGiven = false;
    if (!bCreated)
        return GiveTemplateWindowBack();
    ::DestroyWindow(hWndOld);

    if (hadFocus)
        SetFocus();
    old.RestoreZOrder(*this);
    return 0;
}

LRESULT CTempicor::GiveTemplateWindowBack()
{
    // The cleaning up must not hide the system's reason.
    const DWORD dwError = GetLastError();
    delete std::exchange(m_pEdit, nullptr);
    delete std::exchange(m_pButton, nullptr);
    m_lastLayout.reset();
    UnsubclassWindow();
    // A later binding to a template window tries again.
    m_takeOver = TakeOver::NotYet;
    SetLastError(dwError);
    return -1;
}
