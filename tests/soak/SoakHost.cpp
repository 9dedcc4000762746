// The soak's host: the dialog, the lives of the control in it (taken over
// from the template or created from code), what the dialog hears, and the
// leak checks when a control goes.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "MessageLoop.h"
#include "Soak.h"
#include "TestDialogIds.h"
#include "ThreadWindows.h"
#include "ThemeApi.h"

namespace {

constexpr UINT kId = IDC_TEST_PICKER;


// Style bits a control may be created with: the picker's format and option
// bits, the read-only bit, the edit bits passed to the edit child, and the
// window's own.
DWORD CreationStyle(std::mt19937_64& rng)
{
    // Each bit is drawn by itself with a chance of one in six, so about two of the twelve are set
    // on average. DTS_TIMEFORMAT contains the DTS_UPDOWN bit, so drawing it sets both.
    constexpr DWORD kOptional[] = {DTS_UPDOWN,    DTS_SHOWNONE, DTS_LONGDATEFORMAT, DTS_TIMEFORMAT,
                                   DTS_APPCANPARSE, DTS_RIGHTALIGN, 0x0800,         ES_NUMBER,
                                   ES_NOHIDESEL,  ES_WANTRETURN, WS_DISABLED,       WS_BORDER};
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    for (const DWORD bit : kOptional) {
        if (rng() % 6 == 0)
            style |= bit;
    }
    return style;
}

// The hook procedures are plain functions with no parameter for an object, so they reach the
// running soak through this pointer. It holds one soak at a time.
Soak* g_pSoak = nullptr;

bool IsPickerFocusMessage(UINT message)
{
    return message == WM_SETFOCUS || message == WM_KILLFOCUS;
}

} // namespace

// Runs before a sent message reaches its window procedure and counts the control's focus messages
// in. WatchPickerReturns counts them out again, so m_nInPickerHandler is above zero while such a
// message is being handled. Posted messages don't pass this hook; Pump counts the mouse presses
// itself.
LRESULT CALLBACK WatchPickerCalls(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pCall = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && g_pSoak != nullptr && IsPickerFocusMessage(pCall->message) &&
        pCall->hwnd == g_pSoak->Control())
        ++g_pSoak->m_nInPickerHandler;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK WatchPickerReturns(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pReturn = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // The control may be gone by now: the count goes down whatever it was.
    if (nCode == HC_ACTION && g_pSoak != nullptr && IsPickerFocusMessage(pReturn->message) &&
        g_pSoak->m_nInPickerHandler > 0 &&
        (pReturn->hwnd == g_pSoak->Control() || !IsWindow(pReturn->hwnd)))
        --g_pSoak->m_nInPickerHandler;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

SoakDialog::SoakDialog(Soak& soak) : CDialog(IDD_TEST_DIALOG), m_soak(soak) {}

void SoakDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    m_soak.BindTemplateControl(pDX);
}

// BindTemplateControl and PrepareDialog share the work of putting the control in the dialog:
// m_bFromTemplate lets just one of them act in each life.
BOOL SoakDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    m_soak.PrepareDialog();
    return result;
}

BOOL SoakDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The soak hears the notification before the base class does, and may destroy the control
    // while it listens.
    if (lParam != 0)
        m_soak.OnParentNotify(wParam, reinterpret_cast<const NMHDR*>(lParam));
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL SoakDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    m_soak.OnParentCommand(wParam, lParam);
    return CDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------

Soak::Soak(std::uint64_t seed) : m_rng(seed)
{
    // Fonts the control is given; the soak owns them.
    const struct {
        int height;
        const char* face;
    } kFonts[] = {{-11, "MS Sans Serif"}, {-8, "Tahoma"}, {-30, "Tahoma"}, {-1, "Arial"},
                  {-13, "Marlett"},       {-60, "Times New Roman"}};
    for (const auto& f : kFonts)
        m_fonts.push_back(CreateFontA(f.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                      0, 0, f.face));
    m_fonts.push_back(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    m_fonts.push_back(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    // A null font is one of the choices too; WM_SETFONT takes it as the system font.
    m_fonts.push_back(nullptr);
    m_bThemeOn = theThemeApi.IsThemed() != FALSE;
    // The pointer is set before the hooks go in, and both come before BeginLife, so the first
    // control's focus messages are counted from its creation on.
    g_pSoak = this;
    m_hCallHook = SetWindowsHookExA(WH_CALLWNDPROC, &WatchPickerCalls, nullptr, GetCurrentThreadId());
    m_hReturnHook =
        SetWindowsHookExA(WH_CALLWNDPROCRET, &WatchPickerReturns, nullptr, GetCurrentThreadId());
    BeginLife();
}

Soak::~Soak()
{
    UnhookWindowsHookEx(m_hCallHook);
    UnhookWindowsHookEx(m_hReturnHook);
    g_pSoak = nullptr;
    for (const HFONT hFont : m_fonts)
        DeleteObject(hFont); // stock objects refuse, as they should
}

// Step ends a life only when it finds the control gone at the start of the next action. The last
// life has no next action, so its leak checks run from here, before the soak is destroyed.
void Soak::Finish()
{
    EndLife("end of run");
}

// Null both when there is no control object and when the object has lost its window, so callers
// need one test for either case.
HWND Soak::Control() const
{
    return m_pControl != nullptr ? m_pControl->m_hWnd : nullptr;
}

HWND Soak::Child(int nID) const
{
    const HWND hWnd = Control();
    return hWnd != nullptr ? ::GetDlgItem(hWnd, nID) : nullptr;
}

void Soak::BeginLife()
{
    Drain();
    // Counted before the dialog exists, since EndLife compares it with the count after both dialog
    // and control are gone. Draining first keeps leftovers of the previous life out of the number.
    m_nWindowsBefore = CountThreadWindows();
    m_buttonObjects.clear();
    m_bHeardOpen = false;
    // An armed or deferred destruction belongs to the control that was there when it was set; left
    // in place, it would strike the new one.
    m_destroyOn = {};
    m_bDestroyDeferred = false;
    m_bFromTemplate = Chance(50);
    m_dwCreateStyle = CreationStyle(m_rng);
    // The control object must exist before the dialog is created, because the dialog's set-up
    // binds it or creates its window. The options below are therefore set while the control has no
    // window yet.
    m_pControl = std::make_unique<CTempicor>();
    if (Chance(20))
        m_pControl->SetButtonBitmaps(130, Chance(50) ? 131 : 0);
    if (Chance(10))
        m_pControl->SetReadOnly(TRUE);
    if (Chance(10))
        m_pControl->SetValidCharsOnly(TRUE);
    m_pDialog = std::make_unique<SoakDialog>(*this);
    m_pDialog->Create(IDD_TEST_DIALOG);
    Drain();
    if (Control() == nullptr)
        Break("no control after creation");
    ++m_tally.lives;
}

void Soak::BindTemplateControl(CDataExchange* pDX)
{
    // Data exchange can run more than once for a dialog; a control that already has its window
    // must not be bound again.
    if (!m_bFromTemplate || m_pControl->m_hWnd != nullptr)
        return;
    const HWND hWndTemplate = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, kId);
    // The template window's style, as the re-creation will copy it.
    SetWindowLongA(hWndTemplate, GWL_STYLE, static_cast<LONG>(m_dwCreateStyle));
    DDX_Control(pDX, kId, *m_pControl);
}

void Soak::PrepareDialog()
{
    if (m_bFromTemplate)
        return;
    const HWND hWndTemplate = m_pDialog->GetDlgItem(kId);
    RECT rect = {};
    ::GetWindowRect(hWndTemplate, &rect);
    // Two points make up the rectangle, here turned from screen to dialog coordinates, which a
    // child's creation expects. The template window is destroyed after its place is read and
    // before the new control takes over the same id.
    MapWindowPoints(nullptr, m_pDialog->m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
    ::DestroyWindow(hWndTemplate);
    m_pControl->Create(m_dwCreateStyle, rect, m_pDialog.get(), kId);
}

// Notes the font and bitmap the button holds now, each with its description. It must run while the
// button still exists, as a destroyed one can't be asked. A handle already in the map keeps its
// first description, since emplace doesn't replace an entry.
void Soak::CollectButtonObjects()
{
    const HWND hWndButton = Child(CTempicor::kButtonId);
    if (hWndButton == nullptr)
        return;
    if (const auto hFont = reinterpret_cast<HGDIOBJ>(SendMessageA(hWndButton, WM_GETFONT, 0, 0)))
        m_buttonObjects.emplace(hFont, Describe(hFont));
    if (const auto hBitmap =
            reinterpret_cast<HGDIOBJ>(SendMessageA(hWndButton, BM_GETIMAGE, IMAGE_BITMAP, 0)))
        m_buttonObjects.emplace(hBitmap, Describe(hBitmap));
}

Soak::GdiObjectSeen Soak::Describe(HGDIOBJ hObject)
{
    GdiObjectSeen seen{GetObjectType(hObject), {}};
    // The first call, with no buffer, returns the size needed, and the second fills it: 60 bytes
    // for a font, the size of a LOGFONTA. The type and these bytes let EndLife tell an object from
    // a later one with the same handle value.
    seen.description.resize(static_cast<size_t>(GetObjectA(hObject, 0, nullptr)));
    GetObjectA(hObject, static_cast<int>(seen.description.size()), seen.description.data());
    return seen;
}

void Soak::EndLife(const char* how)
{
    // What the control made for its button goes with its window at the
    // latest, and with the object for certain.
    m_strAction = std::string("end of life: ") + how;
    // By chance the window is destroyed ahead of its object; otherwise the object is deleted with
    // its window still there, so both orders of tear-down get exercised.
    if (Control() != nullptr && Chance(50))
        m_pControl->DestroyWindow();
    Drain();
    // reset() empties the pointer before it runs the destructor, so notifications sent from the
    // destructor stop at the m_pControl test in OnParentNotify.
    m_pControl.reset();
    if (m_pDialog != nullptr && m_pDialog->m_hWnd != nullptr)
        m_pDialog->DestroyWindow();
    m_pDialog.reset();
    Drain();
    for (const auto& [hObject, seen] : m_buttonObjects) {
        // The soak's own fonts are given to the control, never to its button.
        if (GetObjectType(hObject) == 0)
            continue;
        // A live handle is not yet a leak, because the system reuses handle values. If a font was
        // noted and the same value now names a bitmap, the descriptions differ and it counts under
        // handlesBack; only an equal description counts as a leak.
        if (!(Describe(hObject) == seen)) {
            ++m_tally.handlesBack;
            continue;
        }
        ++m_tally.leaks;
        char text[96];
        std::snprintf(text, sizeof text, "button object %p (type %lu) outlives its control",
                      hObject, static_cast<unsigned long>(GetObjectType(hObject)));
        Break(text);
    }
    const int windows = CountThreadWindows();
    if (windows != m_nWindowsBefore) {
        ++m_tally.leaks;
        Break("windows before the control's life " + std::to_string(m_nWindowsBefore) +
              ", after " + std::to_string(windows));
    }
    m_buttonObjects.clear();
}

void Soak::OnParentNotify(WPARAM wParam, const NMHDR* pHeader)
{
    if (pHeader == m_pOwnNotify || m_pControl == nullptr)
        return;
    const HWND hWndControl = Control();
    // One matching sign is enough here, so a notification that names the control only in part gets
    // through to the stricter test below instead of being passed over.
    const bool bFromControl = wParam == kId || pHeader->idFrom == kId ||
                              pHeader->hwndFrom == hWndControl ||
                              (hWndControl != nullptr && IsChild(hWndControl, pHeader->hwndFrom));
    if (!bFromControl)
        return;
    // The control's own notifications name the control; those of its
    // direct children (the button's custom draw, for one) go on unchanged.
    const bool bChildsOwn = hWndControl != nullptr && pHeader->hwndFrom != nullptr &&
                            ::GetParent(pHeader->hwndFrom) == hWndControl &&
                            pHeader->idFrom == static_cast<UINT_PTR>(GetDlgCtrlID(pHeader->hwndFrom));
    const UINT kControlsOwn[] = {DTN_DROPDOWN, DTN_CLOSEUP, DTN_DATETIMECHANGE, NM_SETFOCUS,
                                 NM_KILLFOCUS};
    bool bControlsCode = false;
    for (const UINT code : kControlsOwn)
        bControlsCode = bControlsCode || pHeader->code == code;
    // Window and id must both be the control's, or both a direct child's with a code that isn't
    // the control's own. NM_CUSTOMDRAW from the button under the button's id passes; NM_KILLFOCUS
    // from the edit under the edit's id is a break, and so is the control's window with id 1.
    if ((pHeader->hwndFrom != hWndControl || pHeader->idFrom != kId) &&
        (!bChildsOwn || bControlsCode)) {
        char text[128];
        std::snprintf(text, sizeof text, "notification %d from %p id %u, not from the control %p",
                      static_cast<int>(pHeader->code), static_cast<void*>(pHeader->hwndFrom),
                      static_cast<unsigned>(pHeader->idFrom), static_cast<void*>(hWndControl));
        Break(text);
    }
    // Our popup's notifications alternate; in native drop-down mode the
    // picker class tells of its own calendar as it sees fit.
    if (OwnDropDown() && pHeader->code == DTN_DROPDOWN) {
        if (m_bHeardOpen)
            Break("DTN_DROPDOWN twice without DTN_CLOSEUP");
        m_bHeardOpen = true;
    } else if (OwnDropDown() && pHeader->code == DTN_CLOSEUP) {
        if (!m_bHeardOpen)
            Break("DTN_CLOSEUP without DTN_DROPDOWN");
        m_bHeardOpen = false;
    }
    // While the control is inside a counted focus message or press, destroying it would take the
    // window from under the running handler. The flag puts that off until DestroyWhenPickerReturns
    // finds the count at zero.
    if (m_destroyOn.message == WM_NOTIFY && m_destroyOn.code == pHeader->code) {
        if (m_nInPickerHandler > 0)
            m_bDestroyDeferred = true;
        else
            DestroyFromHandler();
    }
}

void Soak::OnParentCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_pControl == nullptr || LOWORD(wParam) != kId)
        return;
    if (reinterpret_cast<HWND>(lParam) != Control())
        Break("command from id 1000 not sent by the control");
}

// Pump calls this on entry and after each message it dispatches. The flag is cleared before the
// destruction, so messages handled during it can't start it a second time.
void Soak::DestroyWhenPickerReturns()
{
    if (m_bDestroyDeferred && m_nInPickerHandler == 0) {
        m_bDestroyDeferred = false;
        DestroyFromHandler();
    }
}

void Soak::DestroyFromHandler()
{
    // Disarmed first, because destroying the control can itself send the awaited notification,
    // which would lead back here.
    m_destroyOn = {};
    if (Control() == nullptr)
        return;
    // The last chance to note the button's objects: Check finds no control after this, and EndLife
    // would miss anything made since the previous action.
    CollectButtonObjects();
    m_pControl->DestroyWindow();
}
