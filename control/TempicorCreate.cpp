// CTempicor: construction, the two ways the window comes into being, the
// children made in WM_CREATE, and destruction.
#include "Tempicor.h"

#include <utility>

#include "Gdi.h"
#include "PlainRectConversion.h"
#include "Probes.h"
#include "TempicorButton.h"
#include "TempicorCalendarWnd.h"
#include "TempicorEditCtrl.h"
#include "ThemeApi.h"

IMPLEMENT_DYNAMIC(CTempicor, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CTempicor, CDateTimeCtrl)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCCALCSIZE()
    ON_WM_STYLECHANGING()
    ON_NOTIFY_REFLECT_EX(NM_KILLFOCUS, OnReflectKillFocus)
    ON_MESSAGE(UWM_CLOSECALENDAR, OnCloseCalendar)
    ON_MESSAGE(UWM_RECREATE, OnRecreate)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The picker's own creation acts on these: an up-down child (DTS_UPDOWN,
// also part of the time format), a check box that the picker keeps for
// good (DTS_SHOWNONE), a face and ideal size in another format, text
// editing of its own (DTS_APPCANPARSE). DTS_RIGHTALIGN only moves the
// picker's own calendar to the side the control's popup takes as well.
constexpr DWORD kStylesPickerActsOn =
    DTS_UPDOWN | DTS_SHOWNONE | DTS_LONGDATEFORMAT | DTS_TIMEFORMAT | DTS_APPCANPARSE;

// A template window made with any of these is no window the control could
// have made: it is replaced by one made without them.
bool NeedsNewWindow(DWORD dwStyle)
{
    return (dwStyle & (kStylesPickerActsOn | CTempicor::kReadOnlyStyle)) != 0;
}

// The window that follows hWndPrev in the z-order, or the top when none.
HWND InsertAfter(HWND hWndPrev)
{
    return hWndPrev != nullptr ? hWndPrev : HWND_TOP;
}

} // namespace

CTempicor::CTempicor()
    : m_crMonthCal{0xFFFFFFFF, GetSysColor(COLOR_BTNTEXT),
                   GetSysColor(COLOR_ACTIVECAPTION), 0xFFFFFFFF, 0xFFFFFFFF,
                   GetSysColor(COLOR_BTNSHADOW)}
{
}

CTempicor::~CTempicor()
{
    // The capture is let go of only when it is ours (the open calendar's,
    // as a rule): a parent may hold one of its own.
    ReleaseOwnCapture();
    // Destroying a child's window sends the control messages (the focus
    // comes back to it, for one): each pointer is cleared before its object
    // goes, so that no handler meets a deleted child.
    delete std::exchange(m_pEdit, nullptr);
    // An object destroyed before its window never sees its own WM_DESTROY.
    ReleaseButtonImage();
    delete std::exchange(m_pButton, nullptr);
    delete std::exchange(m_pCalendar, nullptr);
    delete m_pMinDate;
    delete m_pMaxDate;
}

void CTempicor::ReleaseOwnCapture() const
{
    const HWND hWndCapture = ::GetCapture();
    if (hWndCapture == nullptr)
        return;
    const auto isOrHolds = [hWndCapture](HWND hWnd) {
        return hWnd != nullptr && (hWnd == hWndCapture || IsChild(hWnd, hWndCapture));
    };
    // The popup is no child of the control: it is owned by the top-level window.
    if (isOrHolds(m_hWnd) || (m_pCalendar != nullptr && isOrHolds(m_pCalendar->m_hWnd)))
        ReleaseCapture();
}

BOOL CTempicor::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return Create(dwStyle, rect, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nID);
}

BOOL CTempicor::Create(DWORD dwStyle, const RECT& rect, HWND hWndParent, UINT nID)
{
    m_bCreated = TRUE;
    return CDateTimeCtrl::Create(dwStyle, rect, hWndParent, nID);
}

void CTempicor::PreSubclassWindow()
{
    CDateTimeCtrl::PreSubclassWindow();
    if (!m_bCreated)
        PostMessage(UWM_RECREATE);
}

bool CTempicor::DispatchPendingRecreate()
{
    MSG msg;
    if (!PeekMessageA(&msg, m_hWnd, UWM_RECREATE, UWM_RECREATE, PM_REMOVE))
        return false;
    DispatchMessageA(&msg);
    return true;
}

void CTempicor::DropPendingRecreate()
{
    MSG msg;
    PeekMessageA(&msg, m_hWnd, UWM_RECREATE, UWM_RECREATE, PM_REMOVE);
}

LRESULT CTempicor::OnRecreate(WPARAM, LPARAM)
{
    // A template window that the picker made as the control would have is
    // kept, with its handle; only one made with other styles is replaced.
    if (m_pEdit == nullptr && !NeedsNewWindow(GetStyle()))
        return CompleteTemplateWindow();
    return RecreateWindow();
}

LRESULT CTempicor::CompleteTemplateWindow()
{
    m_bCreated = TRUE;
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
    DWORD dwStyle = GetStyle();
    const DWORD dwExStyle = GetExStyle();
    RECT rect;
    GetWindowRect(&rect);
    MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rect), 2);
    const UINT nID = static_cast<UINT>(GetDlgCtrlID());
    const HFONT hFont = GetFont();
    const HWND hWndPrev = ::GetWindow(m_hWnd, GW_HWNDPREV);

    // The new window takes its look from the probes as it is created, with
    // nothing in between that could change them; its border must be in the
    // style it is created with.
    if (HasBitmapBorder(LookFromProbes()))
        dwStyle |= WS_BORDER;

    // The new window is made before the old one goes, so that a failure
    // leaves the old one as it was. Meanwhile the old one is a plain picker.
    const HWND hWndOld = UnsubclassWindow();
    m_bCreated = TRUE;

    // WM_CREATE gives the new window this font, once.
    m_hStartFont = hFont != nullptr
                       ? hFont
                       : reinterpret_cast<HFONT>(::SendMessageA(hWndParent, WM_GETFONT, 0, 0));
    m_bStartFontGiven = true;
    const BOOL bCreated =
        CreateEx(dwExStyle, DATETIMEPICK_CLASSA, nullptr, dwStyle, rect, hWndParent, nID);
    m_bStartFontGiven = false;
    if (!bCreated)
        return GiveTemplateWindowBack();
    ::DestroyWindow(hWndOld);

    if (hadFocus)
        SetFocus();
    SetWindowPos(InsertAfter(hWndPrev), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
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
    m_bCreated = FALSE;
    SetLastError(dwError);
    return -1;
}

ControlLook CTempicor::LookFromProbes()
{
    return LookFor(theThemeApi.IsThemed() != FALSE, IsVistaOrLater() != FALSE);
}

BOOL CTempicor::OnNcCreate(LPCREATESTRUCT)
{
    m_look = LookFromProbes();
    return static_cast<BOOL>(Default());
}

int CTempicor::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_bCreated = TRUE;
    if (HasBitmapBorder())
        lpCreateStruct->style |= WS_BORDER;
    const DWORD dwStyle = static_cast<DWORD>(lpCreateStruct->style);

    // The picker's own creation sees neither the format bits nor read-only.
    const LONG styleWithoutFormat = lpCreateStruct->style & ~0xFFL;
    lpCreateStruct->style = styleWithoutFormat & ~static_cast<LONG>(kReadOnlyStyle);
    if (Default() == -1)
        return -1;
    lpCreateStruct->style = styleWithoutFormat;

    // A window without a parent keeps the picker's own font.
    const bool bParentFont = !m_bStartFontGiven && GetParent() != nullptr;
    const HFONT hFont = m_bStartFontGiven ? m_hStartFont : bParentFont ? ParentFont() : GetFont();
    if (CreateChildren(dwStyle, hFont) == -1) {
        // The picker class keeps the hidden calendar that it made for
        // itself above (Wine's does) when its window is not made after all.
        if (const auto hOwnCalendar = reinterpret_cast<HWND>(DefWindowProc(DTM_GETMONTHCAL, 0, 0)))
            ::DestroyWindow(hOwnCalendar);
        return -1;
    }
    if (m_bStartFontGiven || bParentFont)
        ApplyStartFont(hFont, GetFont());
    else if (m_pButton != nullptr)
        GiveButtonArrowFont(TRUE);
    return 0;
}

int CTempicor::CreateChildren(DWORD dwStyle, HFONT hFont)
{
    m_bReadOnlyStyle = (dwStyle & kReadOnlyStyle) != 0;
    if (dwStyle & DTS_RIGHTALIGN)
        m_bRightAlign = TRUE;
    // No WM_ENABLE comes for a window created disabled; the read-only
    // switches below must see it, or they would enable it.
    m_bDisabled = (dwStyle & WS_DISABLED) != 0;

    // A window created again on the same object starts with new children,
    // placed anew.
    delete std::exchange(m_pEdit, nullptr);
    delete std::exchange(m_pButton, nullptr);
    m_lastLayout.reset();
    m_pEdit = new CTempicorEditCtrl;
    if (m_look != ControlLook::ThemedVista)
        m_pButton = new CTempicorButton;

    // Made where the font they get puts them, a child is not moved (and
    // painted again) right after; a control of no size places them later.
    MeasureLine(hFont);
    RECT client = {};
    GetClientRect(&client);
    RECT editRect = {};
    RECT buttonRect = {};
    if (client.right != 0 && client.bottom != 0) {
        const std::optional<ChildPlacement> placement = NewPlacement(client.right, client.bottom);
        if (placement) {
            editRect = ToRect(placement->edit);
            buttonRect = ToRect(placement->button);
        }
    }

    // The children are always visible: they show and hide with the control,
    // and nothing would show them if a control created hidden is shown later.
    const DWORD editStyle = (dwStyle & (WS_DISABLED | ES_NOHIDESEL | ES_OEMCONVERT | ES_READONLY |
                                        ES_WANTRETURN | ES_NUMBER)) |
                            WS_VISIBLE | WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
    // The edit child and the button share one creation hook.
    const CWindowCreationBatch batch;
    if (!m_pEdit->Create(editStyle, editRect, this, kEditId))
        return -1;
    if (m_pButton != nullptr) {
        const DWORD buttonStyle = (dwStyle & WS_DISABLED) | WS_VISIBLE | WS_CHILD |
                                  WS_CLIPSIBLINGS |
                                  (m_look == ControlLook::Classic ? BS_PUSHBUTTON : BS_OWNERDRAW);
        if (!m_pButton->Create("6", buttonStyle, buttonRect, this, kButtonId))
            return -1;
    }
    if (m_look == ControlLook::ThemedVista) {
        // The picker's own face shows around the edit child in this look;
        // its own date, never the control's, must not peek out from behind
        // the edit child when the text is taller than the picker's face
        // expects. A quoted blank is a format without fields. Set once the
        // children are there: a failure leaves the picker's format alone.
        DefWindowProc(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("' '"));
    }

    if (m_bReadOnlyStyle) {
        m_bReadOnlyStyle = FALSE;
        ApplyReadOnlyStyle(TRUE);
    } else if (m_bReadOnly) {
        // Read-only mode asked for before the edit child existed.
        m_bReadOnly = FALSE;
        SetReadOnly(TRUE);
    }
    // A new button holds no picture to take away: only ids given before,
    // and the border that the look before Vista drops without them, count.
    if (m_nIDBitmap != 0 || m_look == ControlLook::ThemedBeforeVista)
        SetButtonBitmaps(m_nIDBitmap, m_nIDBitmapDisabled);
    return 0;
}

HFONT CTempicor::ParentFont() const
{
    const HWND hWndParent = GetParent();
    return hWndParent != nullptr
               ? reinterpret_cast<HFONT>(::SendMessageA(hWndParent, WM_GETFONT, 0, 0))
               : nullptr;
}

void CTempicor::ApplyStartFont(HFONT hFont, HFONT hHeld)
{
    // A window that holds the font already (the dialog gave it to the
    // template window) needs it only for its children.
    if (hFont != nullptr && hFont == hHeld)
        GiveChildrenFont(hFont, TRUE);
    else
        SetFont(hFont, TRUE);
}

void CTempicor::GiveChildrenFont(HFONT hFont, BOOL bRedraw)
{
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr)
        m_pEdit->SetFont(hFont, bRedraw);
    // A font object never changes: the same handle again measures nothing.
    if (!m_bLineMeasured || hFont != m_hLineFont)
        MeasureLine(hFont);
    // The button never takes the control's font.
    if (m_pButton != nullptr && m_pButton->m_hWnd != nullptr)
        GiveButtonArrowFont(bRedraw);
}

void CTempicor::OnDestroy()
{
    // An open popup is owned by the top-level window, not by the control:
    // it would outlive the control's window, keeping the mouse capture.
    ReleaseOwnCapture();
    delete std::exchange(m_pCalendar, nullptr);
    // The button's image and font belong to the control: free them while the
    // button still holds them.
    ReleaseButtonImage();
    if (m_pButton != nullptr && m_pButton->m_hWnd != nullptr)
        m_pButton->SetFont(nullptr, FALSE);
    m_arrowFont.Reset();
    Default();
}

BOOL CTempicor::RecreateEditWindow(CWnd* pWnd, LPVOID lpParam)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    const HWND hWndParent = pWnd->GetParent();
    if (hWndParent == nullptr)
        return FALSE;

    const DWORD dwStyle = pWnd->GetStyle();
    const DWORD dwExStyle = pWnd->GetExStyle();
    RECT rect;
    pWnd->GetWindowRect(&rect);
    MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rect), 2);
    const UINT nID = static_cast<UINT>(pWnd->GetDlgCtrlID());
    const HFONT hFont = pWnd->GetFont();
    const HWND hWndPrev = ::GetWindow(pWnd->m_hWnd, GW_HWNDPREV);
    const CString text = pWnd->GetWindowText();
    const bool bHadFocus = GetFocus() == pWnd->m_hWnd;

    // A focused window that is hidden on its way out hands the focus to its
    // parent, and the control would hand it straight back to the dying
    // window. Without WS_VISIBLE it goes quietly; the new window takes the
    // focus below.
    if (bHadFocus)
        SetWindowLongA(pWnd->m_hWnd, GWL_STYLE, static_cast<LONG>(dwStyle & ~WS_VISIBLE));
    pWnd->DestroyWindow();
    // A window name of 32767 characters or more makes the creation fail:
    // such a text goes in afterwards.
    constexpr int kMaxCreationText = 32766;
    const bool bTextAtCreation = text.GetLength() <= kMaxCreationText;
    if (!pWnd->CreateEx(dwExStyle, "EDIT", bTextAtCreation ? text.GetString() : "", dwStyle, rect,
                        hWndParent, nID, lpParam))
        return FALSE;
    if (!bTextAtCreation)
        pWnd->SetWindowText(text);
    pWnd->SetFont(hFont, TRUE);
    pWnd->SetWindowPos(InsertAfter(hWndPrev), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (bHadFocus)
        pWnd->SetFocus();
    return TRUE;
}

// The edit child asks for the filter settings when it needs them, so they
// count from the first character typed, whenever they were given.
void CTempicor::SetValidCharsOnly(BOOL bOn)
{
    m_bValidCharsOnly = bOn;
}

void CTempicor::SetValidChars(LPCSTR pszChars)
{
    m_strValidChars = pszChars; // null gives the empty set
}
