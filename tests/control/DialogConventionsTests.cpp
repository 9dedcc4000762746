// What a dialog and its users expect of a standard control, through the
// labelled test dialog and real input, side by side with the dialog's
// plain edit and button: the Alt keys of the dialog work from the control
// as from any edit or button, and the control's children have names for
// screen readers (the edit child its label's, the button one of its own).
// Built twice: in the platform's classic look, and themed before Vista
// (Windows XP reported).
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogHostedControl.h"
#include "Input.h"
#include "ParamNames.h"
#include "Probes.h"
#include "Pump.h"
#include "Recording.h"
#include "Screenshot.h"
#include "Tempicor.h"
#include "TempicorButton.h"
#include "TempicorCalendarWnd.h"
#include "TempicorEditCtrl.h"
#include "TestDialogIds.h"
#include "ThemeApi.h"
#include "ThemedLookEnvironment.h"

// The program's C++ allocations that are alive, for the leak check of the
// accessible objects (they are C++ objects).
namespace {
std::atomic<long> g_nLiveAllocations{0};
} // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    ++g_nLiveAllocations;
    return p;
}

void operator delete(void* p) noexcept
{
    if (p == nullptr)
        return;
    --g_nLiveAllocations;
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

// The tests play the screen reader too: its side of the accessibility
// interfaces needs COM on the thread.
class Com : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
};
testing::Environment* const g_pCom = testing::AddGlobalTestEnvironment(new Com);

// The labelled test dialog with the control taken over, showing a date.
class DialogConventions : public testing::Test {
protected:
    DialogConventions() : host(IDD_TEST_LABELLED_DIALOG) {}

    void SetUp() override
    {
        ASSERT_TRUE(host.Open());
        ASSERT_NE(host.control.GetButton(), nullptr) << "own drop-down mode";
        host.control.SetWindowText("3/14/2027");
        ::SetWindowTextA(host.OtherEdit(), "plain");
        PumpUntilIdle();
    }
    void TearDown() override { host.dialog.DestroyWindow(); }

    HWND Edit() const { return host.Edit(); }
    HWND Button() const { return host.control.GetButton()->m_hWnd; }
    HWND Item(int nID) const { return host.dialog.GetDlgItem(nID); }

    DialogHostedControl host;
};

TEST_F(DialogConventions, TheLookIsTheOneThisProgramIsBuiltFor)
{
#ifdef TEMPICOR_THEMED_BEFORE_VISTA
    EXPECT_TRUE(theThemeApi.IsThemed());
    EXPECT_FALSE(IsVistaOrLater());
#else
    EXPECT_FALSE(theThemeApi.IsThemed());
#endif
}

// ---------------------------------------------------------------------------
// The dialog's Alt keys

// What the dialog does with keys: its system commands, menu loops and
// OK/Cancel commands, sent or posted, in order.
class DialogKeyRecorder {
public:
    explicit DialogKeyRecorder(HWND hWndDialog) : m_hWndDialog(hWndDialog)
    {
        s_pActive = this;
        m_hSentHook = SetWindowsHookExA(WH_CALLWNDPROC, &SentHook, nullptr, GetCurrentThreadId());
        m_hPostedHook = SetWindowsHookExA(WH_GETMESSAGE, &PostedHook, nullptr, GetCurrentThreadId());
    }
    ~DialogKeyRecorder()
    {
        UnhookWindowsHookEx(m_hPostedHook);
        UnhookWindowsHookEx(m_hSentHook);
        s_pActive = nullptr;
    }
    DialogKeyRecorder(const DialogKeyRecorder&) = delete;
    DialogKeyRecorder& operator=(const DialogKeyRecorder&) = delete;

    const std::vector<std::string>& Heard() const { return m_heard; }

private:
    static LRESULT CALLBACK SentHook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HC_ACTION && s_pActive != nullptr) {
            const auto& msg = *reinterpret_cast<const CWPSTRUCT*>(lParam);
            s_pActive->Record(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        }
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static LRESULT CALLBACK PostedHook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HC_ACTION && wParam == PM_REMOVE && s_pActive != nullptr) {
            const auto& msg = *reinterpret_cast<const MSG*>(lParam);
            s_pActive->Record(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        }
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    void Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (hWnd != m_hWndDialog)
            return;
        switch (message) {
        case WM_SYSCOMMAND: {
            const UINT command = static_cast<UINT>(wParam) & 0xFFF0;
            if (command == SC_KEYMENU && lParam == 0)
                m_heard.push_back("SC_KEYMENU 0");
            else if (command == SC_KEYMENU)
                m_heard.push_back("SC_KEYMENU '" + std::string(1, static_cast<char>(lParam)) + "'");
            else if (command == SC_CLOSE)
                m_heard.push_back("SC_CLOSE");
            else
                m_heard.push_back("WM_SYSCOMMAND " + std::to_string(command));
            break;
        }
        case WM_ENTERMENULOOP:
            m_heard.push_back("menu loop");
            break;
        case WM_EXITMENULOOP:
            m_heard.push_back("menu loop ends");
            break;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
                m_heard.push_back(LOWORD(wParam) == IDOK ? "IDOK" : "IDCANCEL");
            break;
        default:
            break;
        }
    }

    static inline DialogKeyRecorder* s_pActive = nullptr;
    HWND m_hWndDialog;
    HHOOK m_hSentHook = nullptr;
    HHOOK m_hPostedHook = nullptr;
    std::vector<std::string> m_heard;
};

// Alt held over vk (Alt alone for VK_MENU), then nEscapes presses of
// Escape, all in one go: a menu that the keys open takes the Escapes from
// the queue, as it takes a user's.
void PressAltKeyThenEscapes(WORD vk, int nEscapes)
{
    std::vector<INPUT> inputs;
    const auto key = [&inputs](WORD wVk, bool bUp) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = wVk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(wVk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = (bUp ? KEYEVENTF_KEYUP : 0) |
                           (wVk == VK_UP || wVk == VK_DOWN ? KEYEVENTF_EXTENDEDKEY : 0);
        inputs.push_back(input);
    };
    key(VK_MENU, false);
    if (vk != VK_MENU) {
        key(vk, false);
        key(vk, true);
    }
    key(VK_MENU, true);
    for (int i = 0; i < nEscapes; ++i) {
        key(VK_ESCAPE, false);
        key(VK_ESCAPE, true);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    PumpUntilIdle();
}

struct AltKeyCase {
    const char* name;
    WORD vk; // pressed with Alt held; VK_MENU alone for Alt by itself
    int nEscapes; // that leave the menu the keys open
    // What the dialog does, the same whether the key comes in a plain
    // edit or button of the dialog or in the control's child of that kind.
    std::vector<std::string> heard;
    bool bDropsDown; // in the control: the calendar opens
};

void PrintTo(const AltKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

const AltKeyCase kAltKeyCases[] = {
    {"Alt alone", VK_MENU, 1, {"SC_KEYMENU 0", "menu loop", "menu loop ends"}, false},
    // One Escape closes the system menu, the second leaves the menu mode.
    {"Alt+Space", VK_SPACE, 2, {"SC_KEYMENU ' '", "menu loop", "menu loop ends"}, false},
    {"Alt+F4", VK_F4, 0, {"SC_CLOSE", "IDCANCEL"}, false},
    {"Alt+C, the mnemonic of Cancel", 'C', 0, {"IDCANCEL"}, false},
    {"Alt+Down", VK_DOWN, 0, {}, true},
    {"Alt+Up", VK_UP, 0, {}, true},
};

struct KeyOutcome {
    std::vector<std::string> heard; // by the dialog's window procedure
    bool bDroppedDown = false;
};

// Where the keyboard is when the key comes: in one of the control's
// children, or in the dialog's plain control of the same kind.
enum class At { EditChild, PlainEdit, DropDownButton, PlainButton };

HWND WindowAt(const DialogHostedControl& host, At at)
{
    switch (at) {
    case At::EditChild:
        return host.Edit();
    case At::PlainEdit:
        return host.OtherEdit();
    case At::DropDownButton:
        return ::GetDlgItem(host.control.m_hWnd, CTempicor::kButtonId);
    case At::PlainButton:
        return host.dialog.GetDlgItem(IDOK);
    }
    return nullptr;
}

// A fresh labelled dialog (Alt+F4 and Cancel end one), the key pressed
// with Alt where the focus is put.
KeyOutcome PressAltKeyInNewDialog(const AltKeyCase& c, At at)
{
    DialogHostedControl host(IDD_TEST_LABELLED_DIALOG);
    KeyOutcome outcome;
    EXPECT_TRUE(host.Open());
    if (host.control.m_hWnd == nullptr)
        return outcome;
    host.control.SetWindowText("3/14/2027");
    const HWND hWndFocus = WindowAt(host, at);
    ::SetFocus(hWndFocus);
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), hWndFocus);
    host.dialog.log.Clear();
    {
        DialogKeyRecorder recorder(host.dialog.m_hWnd);
        PressAltKeyThenEscapes(c.vk, c.nEscapes);
        outcome.heard = recorder.Heard();
    }
    for (const Notification& n : host.dialog.log.Entries()) {
        outcome.bDroppedDown |= n.message == WM_NOTIFY && n.id == IDC_TEST_PICKER &&
                                n.code == static_cast<int>(DTN_DROPDOWN);
    }
    host.control.SendMessage(DTM_CLOSEMONTHCAL);
    host.dialog.DestroyWindow();
    PumpUntilIdle();
    return outcome;
}

class AltKeys : public testing::TestWithParam<AltKeyCase> {};

// In the edit child, and on the drop-down button (which has the focus in
// read-only mode, or after a tab), as in the dialog's plain edit and button.
TEST_P(AltKeys, DoInTheControlWhatTheyDoInPlainControls)
{
    const AltKeyCase& c = GetParam();
    const struct {
        const char* name;
        At plain;
        At child;
    } places[] = {
        {"edit", At::PlainEdit, At::EditChild},
        {"button", At::PlainButton, At::DropDownButton},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const KeyOutcome inPlain = PressAltKeyInNewDialog(c, place.plain);
        const KeyOutcome inControl = PressAltKeyInNewDialog(c, place.child);
        EXPECT_EQ(inPlain.heard, c.heard) << "the dialog's plain control";
        EXPECT_EQ(inControl.heard, inPlain.heard) << "the control's child";
        EXPECT_FALSE(inPlain.bDroppedDown);
        EXPECT_EQ(inControl.bDroppedDown, c.bDropsDown);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, AltKeys, testing::ValuesIn(kAltKeyCases), NameOfCase());

// Alt+Down as a user sees it: the calendar below the labelled control,
// the keyboard still in the edit child.
TEST_F(DialogConventions, AltDownShowsTheCalendarBelowTheControl)
{
    ::SetFocus(Edit());
    PumpUntilIdle();
    PressKey(VK_DOWN, VK_MENU);
    ASSERT_NE(host.control.GetCalendarWnd(), nullptr);
    const HWND hPopup = host.control.GetCalendarWnd()->m_hWnd;
    EXPECT_TRUE(IsWindowVisible(hPopup));
    RECT popup = {};
    GetWindowRect(hPopup, &popup);
    RECT control = {};
    host.control.GetWindowRect(&control);
    EXPECT_GE(popup.top, control.bottom - 2);
    EXPECT_EQ(GetFocus(), Edit());
#ifdef TEMPICOR_THEMED_BEFORE_VISTA
    EXPECT_FALSE(SaveScreenshot("alt_down_themed_xp").empty());
#else
    EXPECT_FALSE(SaveScreenshot("alt_down_classic").empty());
#endif
    PressKey(VK_UP, VK_MENU);
    EXPECT_EQ(host.control.GetCalendarWnd(), nullptr);
}

// The labels' mnemonics move the focus into and out of the control.
TEST_F(DialogConventions, LabelMnemonicsMoveTheFocusIntoAndOutOfTheControl)
{
    ::SetFocus(Edit());
    PumpUntilIdle();
    PressKey('N', VK_MENU);
    EXPECT_EQ(GetFocus(), host.OtherEdit()) << "Alt+N from the control";
    PressKey('D', VK_MENU);
    EXPECT_EQ(GetFocus(), Edit()) << "Alt+D into the control";
    EXPECT_EQ(host.control.GetCalendarWnd(), nullptr);
}

// ---------------------------------------------------------------------------
// Names for screen readers

// What a screen reader learns of a window's own accessible object.
struct Spoken {
    HRESULT hrName = E_FAIL;
    std::wstring name;
    long role = 0;
    std::wstring value;
};

Spoken AskAbout(IAccessible* pAcc)
{
    Spoken spoken;
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    spoken.hrName = pAcc->get_accName(self, &name);
    if (name != nullptr) {
        spoken.name = name;
        SysFreeString(name);
    }
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(pAcc->get_accRole(self, &role)) && role.vt == VT_I4)
        spoken.role = role.lVal;
    BSTR value = nullptr;
    if (SUCCEEDED(pAcc->get_accValue(self, &value)) && value != nullptr) {
        spoken.value = value;
        SysFreeString(value);
    }
    return spoken;
}

IAccessible* AccessibleOf(HWND hWnd)
{
    IAccessible* pAcc = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(hWnd, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&pAcc)),
              S_OK);
    return pAcc;
}

Spoken AskAbout(HWND hWnd)
{
    IAccessible* pAcc = AccessibleOf(hWnd);
    if (pAcc == nullptr)
        return {};
    const Spoken spoken = AskAbout(pAcc);
    pAcc->Release();
    return spoken;
}

TEST_F(DialogConventions, TheEditChildIsAnEditNamedByTheControlsLabel)
{
    const Spoken editChild = AskAbout(Edit());
    EXPECT_EQ(editChild.hrName, S_OK);
    EXPECT_EQ(editChild.name, L"Date of birth:");
    EXPECT_EQ(editChild.role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(editChild.value, L"3/14/2027");

    // The platform's own edit in the same dialog, by the same rule.
    const Spoken plainEdit = AskAbout(host.OtherEdit());
    EXPECT_EQ(plainEdit.name, L"Name:");
    EXPECT_EQ(plainEdit.role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(plainEdit.value, L"plain");
}

TEST_F(DialogConventions, TheEditChildsNameIsItsLabelsTextWithoutTheMnemonicMark)
{
    const struct {
        const char* label;
        const wchar_t* name;      // empty: none
        const wchar_t* wineName;  // what the platform says of the plain edit; null: not compared
    } cases[] = {
        {"&Date of birth:", L"Date of birth:", L"Date of birth:"},
        {"Date", L"Date", L"Date"},
        {"Da&te", L"Date", L"Date"},
        {"", L"", L""},
        // "&&" shows one ampersand. Wine's edit drops the first ampersand
        // only, and reads "Fish & &Chips".
        {"Fish && &Chips", L"Fish & Chips", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ::SetWindowTextA(Item(IDC_TEST_PICKER_LABEL), c.label);
        ::SetWindowTextA(Item(IDC_TEST_EDIT_LABEL), c.label);
        const Spoken editChild = AskAbout(Edit());
        EXPECT_EQ(editChild.name, c.name);
        EXPECT_EQ(editChild.hrName, *c.name != L'\0' ? S_OK : S_FALSE);
        if (c.wineName != nullptr) {
            EXPECT_EQ(AskAbout(host.OtherEdit()).name, c.wineName);
        }
    }
}

TEST_F(DialogConventions, ALabelWithoutMnemonicsIsReadAsItIs)
{
    const HWND hWndLabel = Item(IDC_TEST_PICKER_LABEL);
    SetWindowLongA(hWndLabel, GWL_STYLE, GetWindowLongA(hWndLabel, GWL_STYLE) | SS_NOPREFIX);
    ::SetWindowTextA(hWndLabel, "Fish & Chips");
    EXPECT_EQ(AskAbout(Edit()).name, L"Fish & Chips");
}

TEST_F(DialogConventions, TheNameFollowsTheLabel)
{
    IAccessible* pAcc = AccessibleOf(Edit());
    ASSERT_NE(pAcc, nullptr);
    EXPECT_EQ(AskAbout(pAcc).name, L"Date of birth:");
    ::SetWindowTextA(Item(IDC_TEST_PICKER_LABEL), "&Start:");
    EXPECT_EQ(AskAbout(pAcc).name, L"Start:");
    pAcc->Release();
}

TEST_F(DialogConventions, NoLabelRightBeforeTheControlGivesNoName)
{
    // Behind the Cancel button in the dialog's order.
    host.control.SetWindowPos(HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(GetWindow(host.control.m_hWnd, GW_HWNDPREV), Item(IDCANCEL));
    const Spoken editChild = AskAbout(Edit());
    EXPECT_EQ(editChild.hrName, S_FALSE);
    EXPECT_EQ(editChild.name, L"");
    EXPECT_EQ(editChild.role, ROLE_SYSTEM_TEXT);
}

TEST_F(DialogConventions, TheEditChildMadeAgainForAReadOnlyFlipKeepsItsName)
{
    const HWND hWndOld = Edit();
    host.control.SetReadOnly(TRUE);
    PumpUntilIdle();
    ASSERT_NE(Edit(), hWndOld) << "re-created";
    EXPECT_EQ(AskAbout(Edit()).name, L"Date of birth:");
}

TEST_F(DialogConventions, TheButtonSaysItOpensTheCalendar)
{
    // Its caption is the arrow glyph "6". (Wine gives every push button
    // the client role, so its role says nothing here.)
    const Spoken button = AskAbout(Button());
    EXPECT_EQ(button.hrName, S_OK);
    EXPECT_EQ(button.name, L"Open calendar");
    EXPECT_EQ(AskAbout(Item(IDCANCEL)).name, L"Cancel") << "a plain button by its caption";
}

// A screen reader that holds an object asks for its window (to follow
// the focus, or to read the window's class).
TEST_F(DialogConventions, TheNamedObjectsLeadBackToTheirWindows)
{
    for (const HWND hWnd : {Edit(), Button()}) {
        IAccessible* pAcc = AccessibleOf(hWnd);
        ASSERT_NE(pAcc, nullptr);
        HWND hWndFound = nullptr;
        EXPECT_EQ(WindowFromAccessibleObject(pAcc, &hWndFound), S_OK);
        EXPECT_EQ(hWndFound, hWnd);
        pAcc->Release();
    }
}

TEST_F(DialogConventions, AskingAgainAndAgainLeavesNothingBehind)
{
    // Warm up whatever the platform keeps once.
    AskAbout(Edit());
    AskAbout(Button());
    const long before = g_nLiveAllocations;
    for (int i = 0; i < 200; ++i) {
        AskAbout(Edit());
        AskAbout(Button());
    }
    EXPECT_EQ(g_nLiveAllocations, before);
}

} // namespace
