// The drop-down button in the classic look, in the test dialog, through real
// input: where the focus goes after a click, F4 on the focused button,
// Escape and Enter with and without an open popup (used up, or passed on to
// the dialog), and the push-button type that every press and release resets;
// and, in every look, that no other sender's command opens the calendar.
#include <windows.h>

#include <commctrl.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogHostedControl.h"
#include "Input.h"
#include "LookOverride.h"
#include "ParamNames.h"
#include "Pump.h"
#include "Recording.h"
#include "Tempicor.h"
#include "TempicorButton.h"
#include "TempicorCalendarWnd.h"
#include "TempicorEditCtrl.h"
#include "TestDialogIds.h"

namespace {

// The control taken over from the test dialog, showing a date.
class DropDownButton : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Open());
        ASSERT_NE(control.GetButton(), nullptr) << "re-created in own drop-down mode";
        control.SetWindowText("3/14/2027");
        control.SetFocus();
        PumpUntilIdle();
        dialog.log.Clear();
    }
    void TearDown() override { dialog.DestroyWindow(); }

    HWND Edit() const { return control.GetEditCtrl()->m_hWnd; }
    HWND Button() const { return control.GetButton()->m_hWnd; }
    bool IsOpen() const { return control.GetCalendarWnd() != nullptr; }
    std::string Text() const { return std::string(control.GetWindowText().View()); }

    void ClickButton()
    {
        RECT rect = {};
        GetClientRect(Button(), &rect);
        ClickAt(Button(), rect.right / 2, rect.bottom / 2);
    }

    // The dialog's own commands that reached it (IDOK, IDCANCEL).
    std::vector<UINT> DialogCommands() const
    {
        std::vector<UINT> ids;
        for (const Notification& n : dialog.log.Entries()) {
            if (n.message == WM_COMMAND && n.code == BN_CLICKED && (n.id == IDOK || n.id == IDCANCEL))
                ids.push_back(n.id);
        }
        return ids;
    }

    // The control's DTN_* notifications, by name.
    std::vector<std::string> DropDownNotifications() const
    {
        std::vector<std::string> names;
        for (const Notification& n : dialog.log.Entries()) {
            if (n.message == WM_NOTIFY && n.id == IDC_TEST_PICKER &&
                (n.code == static_cast<int>(DTN_DROPDOWN) || n.code == static_cast<int>(DTN_CLOSEUP) ||
                 n.code == static_cast<int>(DTN_DATETIMECHANGE)))
                names.push_back(NotificationCodeName(n.message, n.code));
        }
        return names;
    }

    DialogHostedControl host;
    RecordingDialog& dialog = host.dialog;
    CTempicor& control = host.control;
};

// What the screen shows at the popup's title, against the calendar's title
// colour: the popup is in front of the dialog, not hidden behind it.
bool PopupIsOnTheScreen(const CTempicor& control)
{
    const HWND hMonthCal = control.GetCalendarWnd()->GetMonthCal()->m_hWnd;
    MCHITTESTINFO ht = {};
    ht.cbSize = sizeof ht;
    for (ht.pt = {2, 2}; ht.pt.x < 40; ++ht.pt.x) {
        if (SendMessageA(hMonthCal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)) == MCHT_TITLE)
            break;
    }
    POINT pt = ht.pt;
    ClientToScreen(hMonthCal, &pt);
    const HDC hDC = GetDC(nullptr);
    const COLORREF onScreen = GetPixel(hDC, pt.x, pt.y);
    ReleaseDC(nullptr, hDC);
    return onScreen == static_cast<COLORREF>(SendMessageA(hMonthCal, MCM_GETCOLOR, MCSC_TITLEBK, 0));
}

TEST_F(DropDownButton, AClickOpensThePopupAndTheEditChildGetsTheWholeText)
{
    ClickButton();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(DropDownNotifications(), (std::vector<std::string>{"DTN_DROPDOWN"}));
    EXPECT_EQ(GetFocus(), Edit());
    DWORD start = 1;
    DWORD end = 0;
    SendMessageA(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);
    // Handing the focus on raised the dialog on the display; the popup is
    // back in front of it.
    EXPECT_TRUE(PopupIsOnTheScreen(control));
    EXPECT_TRUE(DialogCommands().empty());
}

TEST_F(DropDownButton, InReadOnlyModeTheFocusComesBackToTheButton)
{
    control.SetReadOnly(TRUE);
    PumpUntilIdle();
    ClickButton();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(GetFocus(), Button());
    EXPECT_TRUE(PopupIsOnTheScreen(control));
}

TEST_F(DropDownButton, F4OnTheFocusedButtonOpensAndClosesKeepingTheText)
{
    ::SetFocus(Button());
    PumpUntilIdle();
    PressKey(VK_F4);
    ASSERT_TRUE(IsOpen());
    EXPECT_TRUE(PopupIsOnTheScreen(control));
    PressKey(VK_F4);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(DropDownNotifications(), (std::vector<std::string>{"DTN_DROPDOWN", "DTN_CLOSEUP"}));
    EXPECT_EQ(Text(), "3/14/2027");
}

struct KeyCase {
    const char* name;
    WORD vk;
    bool bOpen;      // a popup is open when the key comes
    bool bReadOnly;  // the read-only mode set with SetReadOnly
    std::vector<std::string> heard;
    std::vector<UINT> dialogCommands;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

const KeyCase kKeyCases[] = {
    {"Escape closes and restores", VK_ESCAPE, true, false,
     {"DTN_DROPDOWN", "DTN_DATETIMECHANGE", "DTN_CLOSEUP"}, {}},
    {"Escape in read-only mode closes and restores", VK_ESCAPE, true, true,
     {"DTN_DROPDOWN", "DTN_DATETIMECHANGE", "DTN_CLOSEUP"}, {}},
    {"Enter closes keeping the text", VK_RETURN, true, false, {"DTN_DROPDOWN", "DTN_CLOSEUP"}, {}},
    {"Escape with no popup cancels the dialog", VK_ESCAPE, false, false, {}, {IDCANCEL}},
    {"Enter with no popup presses the default button", VK_RETURN, false, false, {}, {IDOK}},
};

class ButtonKeys : public DropDownButton, public testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKeys, AreUsedUpOnlyWhenTheyCloseAPopup)
{
    const KeyCase& c = GetParam();
    if (c.bReadOnly) {
        control.SetReadOnly(TRUE);
        control.SetFocus();
    } else {
        ::SetFocus(Button());
    }
    PumpUntilIdle();
    ASSERT_EQ(GetFocus(), Button());
    if (c.bOpen) {
        PressKey(VK_F4);
        ASSERT_TRUE(IsOpen());
        // A text other than the one saved at drop-down.
        control.SetWindowText("4/14/2027");
    }

    PressKey(c.vk);

    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(DropDownNotifications(), c.heard);
    EXPECT_EQ(DialogCommands(), c.dialogCommands);
    if (c.bOpen) {
        EXPECT_EQ(Text(), c.vk == VK_ESCAPE ? "3/14/2027" : "4/14/2027");
        EXPECT_EQ(GetFocus(), Edit());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeys, testing::ValuesIn(kKeyCases), NameOfCase());

TEST_F(DropDownButton, PressAndReleaseEachMakeADefaultButtonAPlainPushButtonAgain)
{
    const auto type = [this] { return control.GetButton()->GetStyle() & BS_TYPEMASK; };
    RECT rect = {};
    GetClientRect(Button(), &rect);
    POINT pt = {rect.right / 2, rect.bottom / 2};
    ClientToScreen(Button(), &pt);
    SetForegroundWindow(dialog.m_hWnd);
    PumpUntilIdle();
    SetCursorPos(pt.x, pt.y);
    INPUT input = {};
    input.type = INPUT_MOUSE;

    SendMessageA(Button(), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
    PumpUntilIdle();
    EXPECT_EQ(type(), static_cast<DWORD>(BS_PUSHBUTTON)) << "after the press";

    SendMessageA(Button(), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
    PumpUntilIdle();
    EXPECT_EQ(type(), static_cast<DWORD>(BS_PUSHBUTTON)) << "after the release";
    EXPECT_TRUE(IsOpen()) << "and it was a click";
    control.SendMessage(WM_CANCELMODE);
}

// Id 2 is IDCANCEL as well, which a menu or an accelerator may send to the
// control; in native drop-down mode the control has no button at all.
TEST(DropDownCommand, OpensTheCalendarOnlyFromTheControlsOwnButtonInEveryLook)
{
    struct Look {
        const char* name;
        bool bThemed;
        bool bVista;
    };
    const Look looks[] = {
        {"classic", false, true},
        {"themed before Vista", true, false},
        {"themed on Vista: native drop-down", true, true},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        LookOverride override(look.bThemed, look.bVista);
        RecordingParent parent;
        CTempicor control;
        ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 32}, &parent, IDC_TEST_PICKER));
        PumpUntilIdle();
        const HWND hButton = control.GetButton() != nullptr ? control.GetButton()->m_hWnd : nullptr;
        ASSERT_EQ(hButton == nullptr, look.bThemed && look.bVista);

        struct Sender {
            const char* name;
            HWND hWnd;
        };
        const Sender senders[] = {
            {"no window: a menu or an accelerator", nullptr},
            {"the edit child", control.GetEditCtrl()->m_hWnd},
            {"the parent", parent.m_hWnd},
            {"the control's own button", hButton},
        };
        for (const Sender& sender : senders) {
            SCOPED_TRACE(sender.name);
            const bool bWantOpen = sender.hWnd != nullptr && sender.hWnd == hButton;
            const auto command = [&] {
                control.SendMessage(WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(sender.hWnd));
                PumpUntilIdle();
            };
            parent.log.Clear();
            command();
            const auto hMonthCal = reinterpret_cast<HWND>(control.SendMessage(DTM_GETMONTHCAL));
            EXPECT_EQ(hMonthCal != nullptr && IsWindowVisible(hMonthCal), bWantOpen);
            EXPECT_EQ(control.GetCalendarWnd() != nullptr, bWantOpen);
            const std::vector<Notification> want =
                bWantOpen ? std::vector<Notification>{{WM_NOTIFY, static_cast<int>(DTN_DROPDOWN),
                                                       IDC_TEST_PICKER, control.m_hWnd}}
                          : std::vector<Notification>{};
            EXPECT_TRUE(parent.log.Matches(want));
            if (bWantOpen)
                command(); // closes it again
        }
    }
}

} // namespace
