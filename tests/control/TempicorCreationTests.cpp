// The two ways a CTempicor window comes into being: bound to a dialog
// template's picker (then re-created once as a window of its own) or made by
// Create. Real windows under Wine; what the dialog receives is recorded.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CreationRefusal.h"
#include "DialogHostedControl.h"
#include "Input.h"
#include "LookOverride.h"
#include "Pump.h"
#include "Recording.h"
#include "SystemTimes.h"
#include "Tempicor.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"
#include "TestDialogIds.h"
#include "ThemeApi.h"

namespace {

// Counts, on this thread, the UWM_RECREATE messages taken from the queue
// and the picker windows created, for as long as it lives.
class RecreationWatch {
public:
    RecreationWatch()
        : m_hGetMsg(SetWindowsHookExA(WH_GETMESSAGE, &GetMsgProc, nullptr, GetCurrentThreadId())),
          m_hCbt(SetWindowsHookExA(WH_CBT, &CbtProc, nullptr, GetCurrentThreadId()))
    {
        s_pActive = this;
    }
    ~RecreationWatch()
    {
        s_pActive = nullptr;
        UnhookWindowsHookEx(m_hGetMsg);
        UnhookWindowsHookEx(m_hCbt);
    }
    RecreationWatch(const RecreationWatch&) = delete;
    RecreationWatch& operator=(const RecreationWatch&) = delete;

    int recreateMessages = 0;
    int pickersCreated = 0;

private:
    static LRESULT CALLBACK GetMsgProc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (nCode == HC_ACTION && wParam == PM_REMOVE && s_pActive != nullptr &&
            msg->message == UWM_RECREATE)
            ++s_pActive->recreateMessages;
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HCBT_CREATEWND && s_pActive != nullptr) {
            const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            if (!IS_INTRESOURCE(cs->lpszClass) && lstrcmpiA(cs->lpszClass, DATETIMEPICK_CLASSA) == 0)
                ++s_pActive->pickersCreated;
        }
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline RecreationWatch* s_pActive = nullptr;
    HHOOK m_hGetMsg;
    HHOOK m_hCbt;
};

// What the re-creation must carry over from the template window.
struct WindowFacts {
    UINT id = 0;
    RECT rect = {}; // in the parent's client coordinates
    DWORD style = 0;
    DWORD exStyle = 0;
    HFONT font = nullptr;
    HWND prev = nullptr;
    HWND next = nullptr;
};

WindowFacts FactsOf(HWND hWnd)
{
    WindowFacts facts;
    facts.id = static_cast<UINT>(GetDlgCtrlID(hWnd));
    GetWindowRect(hWnd, &facts.rect);
    MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<LPPOINT>(&facts.rect), 2);
    facts.style = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
    facts.exStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_EXSTYLE));
    facts.font = reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
    facts.prev = GetWindow(hWnd, GW_HWNDPREV);
    facts.next = GetWindow(hWnd, GW_HWNDNEXT);
    return facts;
}

void ExpectSameFacts(const WindowFacts& want, const WindowFacts& got)
{
    EXPECT_EQ(got.id, want.id);
    EXPECT_TRUE(EqualRect(&got.rect, &want.rect))
        << "(" << got.rect.left << "," << got.rect.top << ")-(" << got.rect.right << ","
        << got.rect.bottom << ") instead of (" << want.rect.left << "," << want.rect.top << ")-("
        << want.rect.right << "," << want.rect.bottom << ")";
    EXPECT_EQ(got.style, want.style) << std::hex << (got.style ^ want.style);
    EXPECT_EQ(got.exStyle, want.exStyle) << std::hex << (got.exStyle ^ want.exStyle);
    EXPECT_EQ(got.font, want.font);
    EXPECT_EQ(got.prev, want.prev);
    EXPECT_EQ(got.next, want.next);
}

std::string ClassOf(HWND hWnd)
{
    char name[64] = "";
    GetClassNameA(hWnd, name, sizeof name);
    return name;
}

// Class names compare without regard to case ("Edit", "EDIT").
bool IsOfClass(HWND hWnd, const char* pszClass)
{
    return lstrcmpiA(ClassOf(hWnd).c_str(), pszClass) == 0;
}

std::string TextOf(HWND hWnd)
{
    char text[256] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

std::vector<HWND> ChildrenOf(HWND hWnd)
{
    std::vector<HWND> children;
    for (HWND h = GetWindow(hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    return children;
}

// A template picker that answers WM_GETFONT with a chosen font (or none)
// until it is given another, put under the control's own subclassing before
// it is bound.
struct FontReportingPicker {
    static inline HFONT s_hReported = nullptr;
    static inline WNDPROC s_pfnPicker = nullptr;

    static void Install(HWND hWnd, HFONT hFont)
    {
        s_hReported = hFont;
        s_pfnPicker = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_GETFONT)
            return reinterpret_cast<LRESULT>(s_hReported);
        // From the first font it is given on, it holds that one.
        if (message == WM_SETFONT)
            s_hReported = reinterpret_cast<HFONT>(wParam);
        return CallWindowProcA(s_pfnPicker, hWnd, message, wParam, lParam);
    }
};

class OwnFont {
public:
    OwnFont()
        : m_hFont(CreateFontA(-19, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"))
    {
    }
    ~OwnFont() { DeleteObject(m_hFont); }
    OwnFont(const OwnFont&) = delete;
    OwnFont& operator=(const OwnFont&) = delete;
    operator HFONT() const { return m_hFont; }

private:
    HFONT m_hFont;
};

// The picker class's own answer, past the control.
LRESULT PickerDefault(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDCLASSA wc = {};
    GetClassInfoA(nullptr, DATETIMEPICK_CLASSA, &wc);
    return CallWindowProcA(wc.lpfnWndProc, hWnd, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Path B: from a dialog template, taken over in place or by a new window

class TemplateControl : public testing::TestWithParam<TakeOver> {
protected:
    bool InPlace() const { return GetParam() == TakeOver::InPlace; }

    // The control's window is the template's own, or a new one that
    // replaced it, as the path says.
    void ExpectWindowOfThePath(const DialogHostedControl& host) const
    {
        if (InPlace()) {
            EXPECT_EQ(host.control.m_hWnd, host.hWndTemplate);
        } else {
            EXPECT_NE(host.control.m_hWnd, host.hWndTemplate);
            EXPECT_FALSE(IsWindow(host.hWndTemplate));
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Paths, TemplateControl,
                         testing::Values(TakeOver::InPlace, TakeOver::NewWindow),
                         [](const auto& testInfo) { return std::string(NameOf(testInfo.param)); });

struct TemplateSetup {
    const char* name;
    // Run on the bare template window; returns the font the control must end with.
    std::function<HFONT(HWND hWndTemplate, HWND hWndDialog, HFONT hOwnFont)> setUp;
};

TEST_P(TemplateControl, IsTakenOverOnceAndKeepsItsPlaceStyleFontAndTabPosition)
{
    OwnFont ownFont;
    const TemplateSetup setups[] = {
        {"as the template made it",
         [](HWND hWnd, HWND, HFONT) {
             return reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
         }},
        {"moved after the edit in the z-order, with a font of its own",
         [](HWND hWnd, HWND hWndDialog, HFONT hOwnFont) {
             SetWindowPos(hWnd, GetDlgItem(hWndDialog, IDC_TEST_EDIT), 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
             FontReportingPicker::Install(hWnd, hOwnFont);
             return hOwnFont;
         }},
        {"without a font of its own: the dialog's",
         [](HWND hWnd, HWND hWndDialog, HFONT) {
             FontReportingPicker::Install(hWnd, nullptr);
             return reinterpret_cast<HFONT>(SendMessageA(hWndDialog, WM_GETFONT, 0, 0));
         }},
    };
    for (const TemplateSetup& setup : setups) {
        SCOPED_TRACE(setup.name);
        RecreationWatch watch;
        DialogHostedControl host(GetParam());
        WindowFacts want;
        host.beforeBind = [&](HWND hWnd) {
            // A date in the template window is not carried over.
            const SYSTEMTIME st = MakeSystemTime(2008, 3, 15);
            SendMessageA(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
            const HFONT hWantFont = setup.setUp(hWnd, host.dialog.m_hWnd, ownFont);
            want = FactsOf(hWnd);
            want.font = hWantFont;
            watch.pickersCreated = 0;
        };
        ASSERT_TRUE(host.Open());

        EXPECT_EQ(watch.recreateMessages, 1);
        EXPECT_EQ(watch.pickersCreated, InPlace() ? 0 : 1);
        ExpectWindowOfThePath(host);
        EXPECT_EQ(host.dialog.GetDlgItem(IDC_TEST_PICKER), host.control.m_hWnd);
        ExpectSameFacts(want, FactsOf(host.control.m_hWnd));
        // The picker's own children (a check box) and its hidden calendar
        // are not the control's: only its own two children, and no
        // calendar counts as open.
        EXPECT_EQ(ChildrenOf(host.control.m_hWnd).size(), 2u);
        EXPECT_EQ(host.control.SendMessage(DTM_GETMONTHCAL), 0);

        const HWND hWndEdit = host.Edit();
        ASSERT_NE(hWndEdit, nullptr);
        EXPECT_EQ(hWndEdit, host.control.GetEditCtrl()->m_hWnd);
        EXPECT_TRUE(IsOfClass(hWndEdit, "EDIT"));
        EXPECT_EQ(TextOf(hWndEdit), "");
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(hWndEdit, WM_GETFONT, 0, 0)), want.font);
        SYSTEMTIME st = {};
        EXPECT_EQ(host.control.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
                  GDT_NONE);
        // Nor does the picker itself keep the template's date (its own
        // calendar would show it): it has today's, as a new picker has.
        SYSTEMTIME today = {};
        GetLocalTime(&today);
        ASSERT_EQ(PickerDefault(host.control.m_hWnd, DTM_GETSYSTEMTIME, 0,
                                reinterpret_cast<LPARAM>(&st)),
                  GDT_VALID);
        EXPECT_EQ(st.wYear, today.wYear);
        EXPECT_EQ(st.wMonth, today.wMonth);
        EXPECT_EQ(st.wDay, today.wDay);
    }
}

// A window that the take-over cannot make (refused, as by a system out of
// window resources): the template picker is left as it was, a plain picker
// that still holds its date, and the object has no window.
TEST_P(TemplateControl, ThatCannotBeCompletedLeavesTheTemplatePickerAsItWas)
{
    struct Case {
        const char* name;
        Refused refused;
    };
    std::vector<Case> cases = {{"edit child", Refused::EditChild}, {"button", Refused::Button}};
    if (!InPlace())
        cases.push_back({"new picker", Refused::NewPicker});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreationRefusal refusal(c.refused);
        DialogHostedControl host(GetParam());
        WindowFacts want;
        LONG_PTR proc = 0;
        host.beforeBind = [&](HWND hWnd) {
            const SYSTEMTIME st = MakeSystemTime(2008, 3, 15);
            SendMessageA(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
            want = FactsOf(hWnd);
            proc = GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
        };
        host.onInitDialog = [&] { refusal.Arm(); };
        EXPECT_FALSE(host.Open()) << "the object is left without a window";
        EXPECT_GT(refusal.Refusals(), 0) << "the window was asked for";
        EXPECT_EQ(host.control.GetEditCtrl(), nullptr);
        EXPECT_EQ(host.control.GetButton(), nullptr);

        ASSERT_TRUE(IsWindow(host.hWndTemplate));
        EXPECT_EQ(host.dialog.GetDlgItem(IDC_TEST_PICKER), host.hWndTemplate);
        EXPECT_EQ(GetWindowLongPtrA(host.hWndTemplate, GWLP_WNDPROC), proc);
        ExpectSameFacts(want, FactsOf(host.hWndTemplate));
        SYSTEMTIME st = {};
        EXPECT_EQ(SendMessageA(host.hWndTemplate, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
                  GDT_VALID)
            << "the picker class answers";
        EXPECT_EQ(st.wDay, 15);
    }
}

TEST_P(TemplateControl, MessageSentBeforeTheTakeOverIsHandledByTheCompleteControl)
{
    const SYSTEMTIME march15 = MakeSystemTime(2008, 3, 15);
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string wantText;
    };
    const Case cases[] = {
        {"DTM_SETSYSTEMTIME", DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&march15),
         ShortDateText(MakeSystemTime(2008, 3, 15))},
        {"WM_SETTEXT", WM_SETTEXT, 0, reinterpret_cast<LPARAM>("not a date"), "not a date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecreationWatch watch;
        DialogHostedControl host(GetParam());
        LRESULT result = 0;
        host.onInitDialog = [&] {
            result = ::SendMessageA(host.control.m_hWnd, c.message, c.wParam, c.lParam);
        };
        ASSERT_TRUE(host.Open());

        EXPECT_EQ(result, TRUE);
        EXPECT_EQ(watch.recreateMessages, 1);
        ExpectWindowOfThePath(host);
        EXPECT_EQ(TextOf(host.Edit()), c.wantText);
        // The change was reported in the name of the control's window.
        const NotificationLog changes = host.dialog.log.From(IDC_TEST_PICKER);
        bool bChangeFromNew = false;
        for (const Notification& n : changes.Entries())
            bChangeFromNew |= n.message == WM_COMMAND && n.code == EN_CHANGE &&
                              n.sender == host.control.m_hWnd;
        EXPECT_TRUE(bChangeFromNew);
    }
}

TEST_P(TemplateControl, ShowWindowArrivingFirstShowsOrHidesTheControl)
{
    struct Case {
        const char* name;
        bool bTemplateVisible;
        int nCmdShow;
        bool bWantVisible;
    };
    const Case cases[] = {
        {"hidden template shown", false, SW_SHOW, true},
        {"visible template hidden", true, SW_HIDE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecreationWatch watch;
        DialogHostedControl host(GetParam());
        host.beforeBind = [&](HWND hWnd) { ShowWindow(hWnd, c.bTemplateVisible ? SW_SHOW : SW_HIDE); };
        host.onInitDialog = [&] { ::ShowWindow(host.control.m_hWnd, c.nCmdShow); };
        ASSERT_TRUE(host.Open());

        EXPECT_EQ(watch.recreateMessages, 1);
        ExpectWindowOfThePath(host);
        EXPECT_EQ(IsWindowVisible(host.control.m_hWnd) != FALSE, c.bWantVisible);
        EXPECT_EQ(IsWindowVisible(host.Edit()) != FALSE, c.bWantVisible);
    }
}

// Binds the template picker as a window that is no tab stop, so that the
// dialog's initial focus sends it nothing and it stays bare until a test
// sends it a message or the queue is pumped.
void BindQuietly(DialogHostedControl& host)
{
    host.dialog.onDataExchange = [&host](CDataExchange* pDX) {
        host.hWndTemplate = pDX->m_pDlgWnd->GetDlgItem(IDC_TEST_PICKER);
        SetWindowLongA(host.hWndTemplate, GWL_STYLE,
                       GetWindowLongA(host.hWndTemplate, GWL_STYLE) & ~WS_TABSTOP);
        DDX_Control(pDX, IDC_TEST_PICKER, host.control);
    };
}

TEST_P(TemplateControl, KeepsTheFocusTheTemplateHad)
{
    struct Case {
        const char* name;
        bool bFocusDuringInitialisation;
    };
    const Case cases[] = {
        {"focused before the dialog's initial focus", true},
        {"focused once the dialog is up", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogHostedControl host(GetParam());
        if (c.bFocusDuringInitialisation) {
            host.beforeBind = [](HWND hWnd) { SetFocus(hWnd); };
            ASSERT_TRUE(host.Open());
        } else {
            BindQuietly(host);
            ASSERT_TRUE(host.dialog.Create());
            ASSERT_EQ(host.control.GetEditCtrl(), nullptr);
            // The focus message itself is the first the control gets.
            SetFocus(host.hWndTemplate);
            PumpUntilIdle();
        }
        ExpectWindowOfThePath(host);
        // Passed on to the edit child, with the whole text selected.
        EXPECT_EQ(GetFocus(), host.Edit()) << "focus on a " << ClassOf(GetFocus()) << " window";
    }
}

TEST_P(TemplateControl, FilterSetDuringInitialisationFiltersTheFirstTypedCharacter)
{
    DialogHostedControl host(GetParam());
    host.onInitDialog = [&] {
        host.control.SetValidCharsOnly(TRUE);
        host.control.SetValidChars("12");
    };
    ASSERT_TRUE(host.Open());
    SetFocus(host.Edit());
    PumpUntilIdle();
    host.dialog.log.Clear();

    TypeText("3");
    EXPECT_EQ(TextOf(host.Edit()), "");
    EXPECT_TRUE(host.dialog.log.Matches({}));

    TypeText("1");
    EXPECT_EQ(TextOf(host.Edit()), "1");
}

TEST_P(TemplateControl, WhoseDialogGoesBeforeTheTakeOverMakesNoWindowOrChild)
{
    DialogHostedControl host(GetParam());
    BindQuietly(host);
    ASSERT_TRUE(host.dialog.Create());
    ASSERT_EQ(host.control.GetEditCtrl(), nullptr) << "taken over before the test could destroy it";

    // The messages of the picker's own check box going down come after the
    // window's WM_DESTROY; they must not bring the take-over either.
    RecreationWatch watch;
    host.dialog.DestroyWindow();
    PumpUntilIdle();
    EXPECT_EQ(watch.pickersCreated, 0);
    EXPECT_EQ(host.control.m_hWnd, nullptr);
    EXPECT_EQ(host.control.GetEditCtrl(), nullptr);
}

// A dialog object opened again (DoModal twice) binds the same control object
// to its new template picker, which is taken over as the first one was.
TEST_P(TemplateControl, DialogOpenedAgainTakesItsNewTemplateOver)
{
    DialogHostedControl host(GetParam());
    ASSERT_TRUE(host.Open());
    host.dialog.DestroyWindow();
    PumpUntilIdle();
    ASSERT_EQ(host.control.m_hWnd, nullptr);

    ASSERT_TRUE(host.Open());
    ASSERT_NE(host.Edit(), nullptr) << "the new template picker got no edit child";
    EXPECT_EQ(host.control.GetEditCtrl()->m_hWnd, host.Edit());
    host.control.SetWindowText("1/2/2008");
    EXPECT_EQ(TextOf(host.Edit()), "1/2/2008");
}

// Bitmaps and the read-only mode given during the dialog's initialisation
// are in force once the control is up, in every look; with a bitmap in the
// themed look before Vista the control carries WS_BORDER, in its old place.
TEST_P(TemplateControl, SettingsGivenDuringInitialisationAreInForceInEveryLook)
{
    struct Case {
        const char* name;
        bool bThemed;
        bool bVista;
        bool bWantButton;
        bool bWantBorder;
    };
    const Case cases[] = {
        {"classic", false, true, true, false},
        {"themed before Vista", true, false, true, true},
        {"themed on Vista: the picker's own button", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookOverride look(c.bThemed, c.bVista);
        DialogHostedControl host(GetParam());
        WindowFacts want;
        host.beforeBind = [&](HWND hWnd) { want = FactsOf(hWnd); };
        host.onInitDialog = [&] {
            host.control.SetButtonBitmaps(130, 131);
            host.control.SetReadOnly(TRUE);
        };
        ASSERT_TRUE(host.Open());
        ExpectWindowOfThePath(host);

        const HWND hWndButton = GetDlgItem(host.control.m_hWnd, CTempicor::kButtonId);
        EXPECT_EQ(hWndButton != nullptr, c.bWantButton);
        if (hWndButton != nullptr) {
            EXPECT_NE(GetWindowLongA(hWndButton, GWL_STYLE) & BS_BITMAP, 0);
            EXPECT_NE(SendMessageA(hWndButton, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
        }
        EXPECT_EQ((host.control.GetStyle() & WS_BORDER) != 0, c.bWantBorder);
        const WindowFacts got = FactsOf(host.control.m_hWnd);
        EXPECT_TRUE(EqualRect(&got.rect, &want.rect));
        EXPECT_NE(GetWindowLongA(host.Edit(), GWL_STYLE) & ES_READONLY, 0);
        host.dialog.DestroyWindow();
    }
}

// The handle a dialog keeps from its initialisation is the control's for
// good: what it is sent later reaches the control.
TEST(TemplateControlInPlace, HandleKeptFromTheDialogsInitialisationStillReachesTheControl)
{
    DialogHostedControl host(TakeOver::InPlace);
    HWND hWndKept = nullptr;
    host.onInitDialog = [&] { hWndKept = host.dialog.GetDlgItem(IDC_TEST_PICKER); };
    ASSERT_TRUE(host.Open());
    ASSERT_EQ(hWndKept, host.control.m_hWnd);

    const SYSTEMTIME march15 = MakeSystemTime(2008, 3, 15);
    EXPECT_TRUE(SendMessageA(hWndKept, DTM_SETSYSTEMTIME, GDT_VALID,
                             reinterpret_cast<LPARAM>(&march15)));
    EXPECT_EQ(TextOf(host.Edit()), ShortDateText(MakeSystemTime(2008, 3, 15)));

    const SYSTEMTIME range[2] = {MakeSystemTime(2008, 1, 1), MakeSystemTime(2008, 12, 31)};
    SendMessageA(hWndKept, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
    SYSTEMTIME got[2] = {};
    EXPECT_EQ(host.control.SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)),
              GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(got[0].wYear, 2008);
    EXPECT_EQ(got[1].wMonth, 12);

    const COLORREF red = RGB(200, 0, 0);
    SendMessageA(hWndKept, DTM_SETMCCOLOR, MCSC_TITLEBK, static_cast<LPARAM>(red));
    EXPECT_EQ(static_cast<COLORREF>(host.control.SendMessage(DTM_GETMCCOLOR, MCSC_TITLEBK)), red);

    // The popup opened afterwards has them all.
    host.control.SendMessage(WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                             reinterpret_cast<LPARAM>(host.control.GetButton()->m_hWnd));
    const auto hWndMonthCal = reinterpret_cast<HWND>(SendMessageA(hWndKept, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(hWndMonthCal, nullptr);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(hWndMonthCal, MCM_GETCOLOR, MCSC_TITLEBK, 0)), red);
    SYSTEMTIME shown[2] = {};
    EXPECT_EQ(SendMessageA(hWndMonthCal, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(shown)),
              GDTR_MIN | GDTR_MAX);
    SYSTEMTIME selected = {};
    SendMessageA(hWndMonthCal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&selected));
    EXPECT_EQ(selected.wDay, 15);
    host.control.SendMessage(UWM_CLOSECALENDAR, 1);
}

// ---------------------------------------------------------------------------
// Path A: Create, and what both paths do with the styles

struct StyleCase {
    const char* name;
    DWORD dwLowStyle;
    bool bWantRightAlign;
    bool bWantReadOnlyEdit;
    // A template picker made with the style is taken over in place.
    bool bWantInPlace;
};

constexpr DWORD kReadOnlyStyle = 0x0800;

// The picker makes an up-down child for DTS_UPDOWN and the time format, a
// check box for DTS_SHOWNONE, another face and ideal size for the long
// format; DTS_APPCANPARSE lets it edit its own text. DTS_RIGHTALIGN only
// moves its own calendar.
const StyleCase kStyleCases[] = {
    {"no option", 0, false, false, true},
    {"DTS_UPDOWN", DTS_UPDOWN, false, false, false},
    {"DTS_SHOWNONE", DTS_SHOWNONE, false, false, false},
    {"DTS_APPCANPARSE", DTS_APPCANPARSE, false, false, false},
    {"DTS_TIMEFORMAT", DTS_TIMEFORMAT, false, false, false},
    {"DTS_LONGDATEFORMAT", DTS_LONGDATEFORMAT, false, false, false},
    {"DTS_SHORTDATECENTURYFORMAT", DTS_SHORTDATECENTURYFORMAT, false, false, false},
    {"DTS_RIGHTALIGN", DTS_RIGHTALIGN, true, false, true},
    {"read-only bit", kReadOnlyStyle, false, true, false},
};

// The picker's own creation made no children of its own (an up-down
// control, a check box): only the edit child and the button are there, and
// the text is still a short date.
void ExpectOwnChildrenOnly(CTempicor& control, const StyleCase& c)
{
    const std::vector<HWND> children = ChildrenOf(control.m_hWnd);
    ASSERT_EQ(children.size(), 2u);
    const HWND hWndEdit = GetDlgItem(control.m_hWnd, CTempicor::kEditId);
    const HWND hWndButton = GetDlgItem(control.m_hWnd, CTempicor::kButtonId);
    EXPECT_TRUE(IsOfClass(hWndEdit, "EDIT"));
    EXPECT_TRUE(IsOfClass(hWndButton, "BUTTON"));
    EXPECT_EQ(control.IsRightAligned() != FALSE, c.bWantRightAlign);
    EXPECT_EQ((GetWindowLongA(hWndEdit, GWL_STYLE) & ES_READONLY) != 0, c.bWantReadOnlyEdit);
    EXPECT_EQ(GetWindowLongA(hWndEdit, GWL_STYLE) & ES_RIGHT, 0);

    const SYSTEMTIME st = MakeSystemTime(2008, 12, 13);
    EXPECT_TRUE(control.SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
    EXPECT_EQ(TextOf(GetDlgItem(control.m_hWnd, CTempicor::kEditId)),
              ShortDateText(MakeSystemTime(2008, 12, 13)));
}

TEST(CreatedControl, IsNeverRecreatedAndIgnoresThePickerStyleOptions)
{
    for (const StyleCase& c : kStyleCases) {
        SCOPED_TRACE(c.name);
        RecreationWatch watch;
        RecordingParent parent;
        CTempicor control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.dwLowStyle,
                                   {10, 10, 130, 32}, &parent, 1234));
        const HWND hWndCreated = control.m_hWnd;
        PumpUntilIdle();

        EXPECT_EQ(watch.recreateMessages, 0);
        EXPECT_EQ(watch.pickersCreated, 1);
        EXPECT_EQ(control.m_hWnd, hWndCreated);
        EXPECT_EQ(GetDlgCtrlID(control.m_hWnd), 1234);
        ExpectOwnChildrenOnly(control, c);
    }
}

// No WM_ENABLE comes for a window created disabled: the read-only style
// must not enable it on the way, and enabling it later keeps the button
// disabled while the style holds.
TEST(CreatedControl, CreatedDisabledWithTheReadOnlyStyleStaysDisabled)
{
    RecordingParent parent;
    CTempicor control;
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED | 0x0800, {10, 10, 130, 32},
                               &parent, 1234));
    ASSERT_NE(control.GetButton(), nullptr);
    EXPECT_FALSE(control.IsWindowEnabled());
    EXPECT_TRUE(control.IsDisabled());
    EXPECT_FALSE(control.GetEditCtrl()->IsWindowEnabled());
    EXPECT_FALSE(control.GetButton()->IsWindowEnabled());
    EXPECT_TRUE(control.GetEditCtrl()->GetStyle() & ES_READONLY);

    control.EnableWindow(TRUE);
    EXPECT_TRUE(control.IsWindowEnabled());
    EXPECT_TRUE(control.GetEditCtrl()->IsWindowEnabled());
    EXPECT_TRUE(control.GetEditCtrl()->GetStyle() & ES_READONLY);
    EXPECT_FALSE(control.GetButton()->IsWindowEnabled());
}

TEST(TemplateControl, IgnoresThePickerStyleOptions)
{
    for (const StyleCase& c : kStyleCases) {
        SCOPED_TRACE(c.name);
        DialogHostedControl host;
        // The picker refuses DTS_SHOWNONE after its creation: the template
        // window is replaced by a bare picker made with the style.
        host.beforeBind = [&](HWND hWnd) {
            const WindowFacts facts = FactsOf(hWnd);
            DestroyWindow(hWnd);
            CreateWindowExA(facts.exStyle, DATETIMEPICK_CLASSA, nullptr, facts.style | c.dwLowStyle,
                            facts.rect.left, facts.rect.top, facts.rect.right - facts.rect.left,
                            facts.rect.bottom - facts.rect.top, host.dialog.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_TEST_PICKER)),
                            GetModuleHandleA(nullptr), nullptr);
        };
        ASSERT_TRUE(host.Open());
        EXPECT_EQ(host.control.m_hWnd == host.hWndTemplate, c.bWantInPlace);
        EXPECT_EQ(host.control.GetStyle() & (0xFF | kReadOnlyStyle), c.dwLowStyle);
        ExpectOwnChildrenOnly(host.control, c);
    }
}

TEST(CreatedControl, ButtonIsAMarlettArrowOwnerDrawnOnlyWhenThemed)
{
    struct Case {
        const char* name;
        bool bThemed;
        bool bVista;
        bool bWantButton;
        LONG wantType;
    };
    const Case cases[] = {
        {"classic", false, true, true, BS_PUSHBUTTON},
        {"classic before Vista", false, false, true, BS_PUSHBUTTON},
        {"themed before Vista", true, false, true, BS_OWNERDRAW},
        {"themed on Vista: the picker's own button", true, true, false, 0},
    };
    OwnFont ownFont;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookOverride look(c.bThemed, c.bVista);
        RecordingParent parent;
        CTempicor control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, {10, 10, 130, 32}, &parent, 1234));
        PumpUntilIdle();

        const HWND hWndButton = GetDlgItem(control.m_hWnd, CTempicor::kButtonId);
        EXPECT_EQ(control.GetButton() != nullptr, c.bWantButton);
        EXPECT_EQ(hWndButton != nullptr, c.bWantButton);
        if (!c.bWantButton)
            continue;
        EXPECT_TRUE(IsOfClass(hWndButton, "BUTTON"));
        EXPECT_EQ(TextOf(hWndButton), "6");
        EXPECT_EQ(GetWindowLongA(hWndButton, GWL_STYLE) & BS_TYPEMASK, c.wantType);

        auto arrowFont = [hWndButton] {
            LOGFONTA lf = {};
            const auto hFont = reinterpret_cast<HFONT>(SendMessageA(hWndButton, WM_GETFONT, 0, 0));
            EXPECT_NE(GetObjectA(hFont, sizeof lf, &lf), 0);
            return lf;
        };
        // With the default font, a 10-point arrow.
        const LOGFONTA lfDefault = arrowFont();
        EXPECT_STREQ(lfDefault.lfFaceName, "Marlett");
        const HDC hDC = GetDC(nullptr);
        EXPECT_EQ(lfDefault.lfHeight, -MulDiv(10, GetDeviceCaps(hDC, LOGPIXELSY), 72));
        ReleaseDC(nullptr, hDC);

        // Whatever font the control gets, the arrow keeps its own, grown with
        // the text when the control's text is larger.
        control.SetFont(ownFont, TRUE);
        const LOGFONTA lfOwn = arrowFont();
        EXPECT_STREQ(lfOwn.lfFaceName, "Marlett");
        EXPECT_LT(lfOwn.lfHeight, lfDefault.lfHeight) << "a larger em";
    }
}

TEST(CreatedControl, CreatedHiddenShowsItsChildrenWhenShown)
{
    RecordingParent parent;
    CTempicor control;
    ASSERT_TRUE(control.Create(WS_CHILD, {10, 10, 130, 32}, &parent, 1234));
    PumpUntilIdle();
    control.ShowWindow(SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(control.m_hWnd, CTempicor::kEditId)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(control.m_hWnd, CTempicor::kButtonId)));
}

// Counts, while it lives, the paints of the thread's edit children of a
// control.
class EditChildPaints {
public:
    EditChildPaints()
        : m_hHook(SetWindowsHookExA(WH_GETMESSAGE, &Hook, nullptr, GetCurrentThreadId()))
    {
        s_nPaints = 0;
    }
    ~EditChildPaints() { UnhookWindowsHookEx(m_hHook); }
    EditChildPaints(const EditChildPaints&) = delete;
    EditChildPaints& operator=(const EditChildPaints&) = delete;
    int Count() const { return s_nPaints; }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
        if (nCode == HC_ACTION && wParam == PM_REMOVE && pMsg->message == WM_PAINT &&
            GetDlgCtrlID(pMsg->hwnd) == static_cast<int>(CTempicor::kEditId) &&
            IsOfClass(GetParent(pMsg->hwnd), DATETIMEPICK_CLASSA))
            ++s_nPaints;
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline int s_nPaints = 0;
    HHOOK m_hHook;
};

// A new control's edit child is painted once, however the control came: the
// button drawing the control's background behind itself does not paint
// over it.
TEST(CreatedControl, TheEditChildIsPaintedOnceWhenItShows)
{
    const struct {
        const char* name;
        std::function<void()> show;
    } ways[] = {
        {"made by Create",
         [] {
             RecordingParent parent;
             CTempicor control;
             ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, {10, 10, 130, 32}, &parent, 1234));
             PumpUntilIdle();
         }},
        {"taken over in place", [] { ASSERT_TRUE(DialogHostedControl(TakeOver::InPlace).Open()); }},
        {"replaced by a new window",
         [] { ASSERT_TRUE(DialogHostedControl(TakeOver::NewWindow).Open()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        EditChildPaints paints;
        way.show();
        EXPECT_EQ(paints.Count(), 1);
    }
}

// ---------------------------------------------------------------------------
// Destruction

// Watches the messages that reach a control while it is deleted: does the
// control still point at a child whose window is already gone?
struct DeletionWatch {
    static inline CTempicor* s_pControl = nullptr;
    static inline HWND s_hWndEdit = nullptr;
    static inline WNDPROC s_pfnPrevious = nullptr;
    static inline bool s_bWindowGoing = false;
    static inline int s_nStale = 0;

    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // From its WM_DESTROY on the object is down to its window part.
        if (message == WM_DESTROY)
            s_bWindowGoing = true;
        if (!s_bWindowGoing && s_pControl->GetEditCtrl() != nullptr && !IsWindow(s_hWndEdit))
            ++s_nStale;
        return CallWindowProcA(s_pfnPrevious, hWnd, message, wParam, lParam);
    }
};

TEST(Destruction, HandlersNeverSeeAChildObjectThatIsGone)
{
    RecordingParent parent;
    auto control = std::make_unique<CTempicor>();
    ASSERT_TRUE(control->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 130, 32}, &parent, 1234));
    PumpUntilIdle();
    // The button has the focus: when it goes, the focus passes to the
    // control, whose handler looks at its children.
    ASSERT_NE(control->GetButton(), nullptr);
    SetFocus(control->GetButton()->m_hWnd);
    DeletionWatch::s_pControl = control.get();
    DeletionWatch::s_hWndEdit = control->GetEditCtrl()->m_hWnd;
    DeletionWatch::s_bWindowGoing = false;
    DeletionWatch::s_nStale = 0;
    DeletionWatch::s_pfnPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        control->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DeletionWatch::Proc)));

    control.reset();
    EXPECT_TRUE(DeletionWatch::s_bWindowGoing);
    EXPECT_EQ(DeletionWatch::s_nStale, 0);
}

TEST(Destruction, LeavesAMouseCaptureOfTheParentsAlone)
{
    struct Case {
        const char* name;
        bool bWindowFirst;
    };
    const Case cases[] = {
        {"the object deleted with its window", false},
        {"the window destroyed first, the object deleted later", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingParent parent;
        auto control = std::make_unique<CTempicor>();
        ASSERT_TRUE(control->Create(WS_CHILD | WS_VISIBLE, {10, 10, 130, 32}, &parent, 1234));
        PumpUntilIdle();
        SetCapture(parent.m_hWnd);
        if (c.bWindowFirst)
            control->DestroyWindow();
        control.reset();
        EXPECT_EQ(GetCapture(), parent.m_hWnd);
        ReleaseCapture();
    }
}

} // namespace
