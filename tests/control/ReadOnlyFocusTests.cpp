// The two read-only modes and the enabled state carried over to the
// children, where the focus goes, and which focus notifications the parent
// hears.
#include <windows.h>

#include <commctrl.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dialog.h"
#include "DialogHostedControl.h"
#include "Input.h"
#include "Pump.h"
#include "Recording.h"
#include "Tempicor.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"
#include "TestDialogIds.h"

namespace {

constexpr UINT kId = 1000;
constexpr DWORD kReadOnlyStyle = 0x0800;

enum class Step { ReadOnlyOn, ReadOnlyOff, StyleOn, StyleOff, Disable, Enable };
enum class Focus { Edit, Button, Neither };

struct Transition {
    const char* name;
    bool readOnlyBeforeCreation;
    bool styleAtCreation;
    std::vector<Step> steps;
    // What holds afterwards.
    bool editReadOnlyStyle; // the edit child's ES_READONLY
    bool editReadOnly;      // the edit child's m_bReadOnly
    bool readOnly;          // the control's m_bReadOnly
    bool readOnlyStyle;     // the control's m_bReadOnlyStyle
    bool buttonEnabled;
    bool editEnabled;
    Focus focus; // where the focus goes when the control is given it
    friend void PrintTo(const Transition& c, std::ostream* os) { *os << c.name; }
};

using enum Step;
constexpr bool T = true;
constexpr bool F = false;

// The transitions between plain, read-only and style-driven read-only, each
// while enabled and while disabled.
const Transition kTransitions[] = {
    // name                                   RObef style steps                      ES_RO eRO  RO   RoSt btn  edit focus
    {"Plain",                                  F, F, {},                              F, F, F, F, T, T, Focus::Edit},
    {"ReadOnly",                               F, F, {ReadOnlyOn},                    T, T, T, F, T, T, Focus::Button},
    {"ReadOnlyThenPlainAgain",                 F, F, {ReadOnlyOn, ReadOnlyOff},       F, F, F, F, T, T, Focus::Edit},
    {"ReadOnlyAskedBeforeCreation",            T, F, {},                              T, T, T, F, T, T, Focus::Button},
    {"StyleDriven",                            F, F, {StyleOn},                       T, F, F, T, F, T, Focus::Edit},
    {"StyleDrivenFromCreation",                F, T, {},                              T, F, F, T, F, T, Focus::Edit},
    {"StyleEndsInPlain",                       F, F, {StyleOn, StyleOff},             F, F, F, F, T, T, Focus::Edit},
    // The style wins and keeps the read-only mode aside; the disabled button
    // cannot take the focus, so the edit child does.
    {"StyleOverReadOnly",                      F, F, {ReadOnlyOn, StyleOn},           T, F, T, T, F, T, Focus::Edit},
    {"StyleEndsInTheReadOnlyKeptAside",        F, F, {ReadOnlyOn, StyleOn, StyleOff}, T, T, T, F, T, T, Focus::Button},
    {"ReadOnlyDuringStyleOnlyRemembered",      F, F, {StyleOn, ReadOnlyOn},           T, F, T, T, F, T, Focus::Edit},
    {"ReadOnlyDuringStyleAppliedWhenItEnds",   F, F, {StyleOn, ReadOnlyOn, StyleOff}, T, T, T, F, T, T, Focus::Button},
    {"PlainDisabled",                          F, F, {Disable},                       F, F, F, F, F, F, Focus::Neither},
    {"PlainEnabledAgain",                      F, F, {Disable, Enable},               F, F, F, F, T, T, Focus::Edit},
    {"ReadOnlyDisabled",                       F, F, {ReadOnlyOn, Disable},           T, T, T, F, F, F, Focus::Neither},
    {"ReadOnlyEnabledAgain",                   F, F, {ReadOnlyOn, Disable, Enable},   T, T, T, F, T, T, Focus::Button},
    {"StyleDrivenDisabled",                    F, F, {StyleOn, Disable},              T, F, F, T, F, F, Focus::Neither},
    // Enabling leaves the button disabled while the style holds.
    {"StyleDrivenEnabledAgain",                F, F, {StyleOn, Disable, Enable},      T, F, F, T, F, T, Focus::Edit},
    // Switches made while disabled are only remembered, and re-enabling by
    // itself applies none of them.
    {"ReadOnlyWhileDisabled",                  F, F, {Disable, ReadOnlyOn},           F, F, T, F, F, F, Focus::Neither},
    {"ReadOnlyWhileDisabledThenEnabled",       F, F, {Disable, ReadOnlyOn, Enable},   F, F, T, F, T, T, Focus::Button},
    {"StyleWhileDisabled",                     F, F, {Disable, StyleOn},              F, F, F, T, F, F, Focus::Neither},
    {"StyleWhileDisabledThenEnabled",          F, F, {Disable, StyleOn, Enable},      F, F, F, T, F, T, Focus::Edit},
};

const char* FocusName(Focus focus)
{
    switch (focus) {
    case Focus::Edit: return "the edit child";
    case Focus::Button: return "the button";
    case Focus::Neither: return "neither child";
    }
    return "?";
}

class ReadOnlyAndEnable : public testing::TestWithParam<Transition> {
protected:
    void Apply(Step step)
    {
        switch (step) {
        case ReadOnlyOn: control.SetReadOnly(TRUE); break;
        case ReadOnlyOff: control.SetReadOnly(FALSE); break;
        case StyleOn: control.ModifyStyle(0, kReadOnlyStyle); break;
        case StyleOff: control.ModifyStyle(kReadOnlyStyle, 0); break;
        case Disable: control.EnableWindow(FALSE); break;
        case Enable: control.EnableWindow(TRUE); break;
        }
        PumpUntilIdle();
    }

    // The edit child's window may have been re-created: always ask afresh.
    HWND Edit() const { return control.GetEditCtrl()->m_hWnd; }
    HWND Button() const { return control.GetButton()->m_hWnd; }

    RecordingParent parent;
    CTempicor control;
};

TEST_P(ReadOnlyAndEnable, ChildrenFollowTheModes)
{
    const Transition& t = GetParam();
    if (t.readOnlyBeforeCreation)
        control.SetReadOnly(TRUE);
    const DWORD style = WS_VISIBLE | WS_TABSTOP | (t.styleAtCreation ? kReadOnlyStyle : 0);
    ASSERT_TRUE(control.Create(style, {10, 10, 134, 36}, &parent, kId));
    ASSERT_NE(control.GetButton(), nullptr);
    control.SetWindowText("1/2/2008");
    PumpUntilIdle();
    for (Step step : t.steps)
        Apply(step);

    EXPECT_EQ((GetWindowLongA(Edit(), GWL_STYLE) & ES_READONLY) != 0, t.editReadOnlyStyle);
    EXPECT_EQ(control.GetEditCtrl()->IsReadOnly() != FALSE, t.editReadOnly);
    EXPECT_EQ(control.IsReadOnly() != FALSE, t.readOnly);
    EXPECT_EQ(control.IsReadOnlyStyle() != FALSE, t.readOnlyStyle);
    EXPECT_EQ(IsWindowEnabled(Button()) != FALSE, t.buttonEnabled);
    EXPECT_EQ(IsWindowEnabled(Edit()) != FALSE, t.editEnabled);

    ::SetFocus(parent);
    control.SetFocus();
    PumpUntilIdle();
    const HWND hFocus = GetFocus();
    const Focus focus = hFocus == Edit()     ? Focus::Edit
                        : hFocus == Button() ? Focus::Button
                                             : Focus::Neither;
    EXPECT_EQ(focus, t.focus) << "focus went to " << FocusName(focus) << ", expected "
                              << FocusName(t.focus);
    EXPECT_NE(hFocus, control.m_hWnd) << "the control's own window never keeps the focus";
    if (focus == Focus::Edit) {
        DWORD start = 1;
        DWORD end = 0;
        SendMessageA(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 8u) << "the whole date is selected for overtyping";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadOnlyAndEnable, testing::ValuesIn(kTransitions),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The control taken over from the test dialog, with the dialog's edit next
// in the tab order.
class DialogFocus : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Open());
        ASSERT_NE(control.GetEditCtrl(), nullptr) << "the control was re-created";
        control.SetWindowText("1/2/2008");
        hOtherEdit = dialog.GetDlgItem(IDC_TEST_EDIT);
        ::SetFocus(hOtherEdit);
        PumpUntilIdle();
        dialog.log.Clear();
    }

    void TearDown() override { dialog.DestroyWindow(); }

    // The focus notifications the dialog heard from the control.
    std::vector<int> FocusNotifications() const
    {
        std::vector<int> codes;
        for (const Notification& n : dialog.log.Entries()) {
            if (n.message == WM_NOTIFY && n.id == IDC_TEST_PICKER) {
                EXPECT_EQ(n.sender, control.m_hWnd);
                codes.push_back(n.code);
            }
        }
        return codes;
    }

    DialogHostedControl host;
    RecordingDialog& dialog = host.dialog;
    CTempicor& control = host.control;
    HWND hOtherEdit = nullptr;
};

TEST_F(DialogFocus, TabbingInSelectsTheWholeDate)
{
    PressKey(VK_TAB, VK_SHIFT);
    ASSERT_EQ(GetFocus(), control.GetEditCtrl()->m_hWnd);
    DWORD start = 1;
    DWORD end = 0;
    control.GetEditCtrl()->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 8u);
}

TEST_F(DialogFocus, KillFocusOnlyWhenTheFocusLeavesTheControl)
{
    PressKey(VK_TAB, VK_SHIFT);
    ASSERT_EQ(GetFocus(), control.GetEditCtrl()->m_hWnd);
    // Into the control and on to its edit child: no NM_KILLFOCUS.
    EXPECT_EQ(FocusNotifications(), (std::vector<int>{static_cast<int>(NM_SETFOCUS)}));

    dialog.log.Clear();
    PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), hOtherEdit);
    EXPECT_EQ(FocusNotifications(), (std::vector<int>{static_cast<int>(NM_KILLFOCUS)}));
}

TEST_F(DialogFocus, KillFocusWhenTheControlLosesTheFocusToAnotherControl)
{
    // The control's own window has the focus only for a moment; should it
    // lose it to another control, the parent is told.
    control.GetEditCtrl()->EnableWindow(FALSE);
    control.SetFocus();
    PumpUntilIdle();
    ASSERT_EQ(GetFocus(), control.m_hWnd);
    dialog.log.Clear();
    ::SetFocus(hOtherEdit);
    PumpUntilIdle();
    EXPECT_EQ(FocusNotifications(), (std::vector<int>{static_cast<int>(NM_KILLFOCUS)}));
}

// In read-only mode the focus rests on the button; the parent still hears
// one NM_SETFOCUS coming in and one NM_KILLFOCUS going out.
TEST_F(DialogFocus, ReadOnlyModeTellsTheFocusOnceInAndOnceOut)
{
    control.SetReadOnly(TRUE);
    PumpUntilIdle();
    dialog.log.Clear();
    PressKey(VK_TAB, VK_SHIFT);
    ASSERT_EQ(GetFocus(), control.GetButton()->m_hWnd);
    EXPECT_EQ(FocusNotifications(), (std::vector<int>{static_cast<int>(NM_SETFOCUS)}));

    // From the button into the edit child stays inside.
    dialog.log.Clear();
    const HWND hWndEdit = control.GetEditCtrl()->m_hWnd;
    ClickAt(hWndEdit, 2, 2);
    ASSERT_EQ(GetFocus(), hWndEdit);
    EXPECT_EQ(FocusNotifications(), std::vector<int>{});

    dialog.log.Clear();
    PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), hOtherEdit);
    EXPECT_EQ(FocusNotifications(), (std::vector<int>{static_cast<int>(NM_KILLFOCUS)}));

    // Out from the button, too.
    PressKey(VK_TAB, VK_SHIFT);
    ASSERT_EQ(GetFocus(), control.GetButton()->m_hWnd);
    dialog.log.Clear();
    PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), hOtherEdit);
    EXPECT_EQ(FocusNotifications(), (std::vector<int>{static_cast<int>(NM_KILLFOCUS)}));
}

// Read-only mode keeps stepping in a dialog: the dialog manager would take
// Up and Down for moving between controls unless the field asks for them.
TEST_F(DialogFocus, ReadOnlyModeStepsWithTheArrowsInADialog)
{
    control.SetReadOnly(TRUE);
    const HWND hWndEdit = control.GetEditCtrl()->m_hWnd;
    ClickAt(hWndEdit, 2, 2);
    ASSERT_EQ(GetFocus(), hWndEdit);
    ::SendMessageA(hWndEdit, EM_SETSEL, 2, 2); // in the day of "1/2/2008"
    dialog.log.Clear();

    PressKey(VK_UP);
    EXPECT_EQ(GetFocus(), hWndEdit);
    EXPECT_EQ(control.GetWindowText(), CString("1/3/2008"));
    PressKey(VK_DOWN);
    EXPECT_EQ(GetFocus(), hWndEdit);
    EXPECT_EQ(control.GetWindowText(), CString("1/2/2008"));
}

TEST(CancelMode, ClosesThePopupKeepingTheDate)
{
    RecordingParent parent;
    CTempicor control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 36}, &parent, kId));
    control.SetWindowText("1/2/2008");
    control.SendMessage(WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(control.GetButton()->m_hWnd));
    PumpUntilIdle();
    ASSERT_NE(control.SendMessage(DTM_GETMONTHCAL), 0) << "the popup opened";
    parent.log.Clear();

    control.SendMessage(WM_CANCELMODE);
    PumpUntilIdle();
    EXPECT_EQ(control.SendMessage(DTM_GETMONTHCAL), 0);
    EXPECT_EQ(control.GetCalendarWnd(), nullptr);
    EXPECT_STREQ(control.GetWindowText(), "1/2/2008");
    int closeUps = 0;
    for (const Notification& n : parent.log.Entries()) {
        EXPECT_NE(n.code, static_cast<int>(DTN_DATETIMECHANGE)) << "nothing was picked or restored";
        closeUps += n.message == WM_NOTIFY && n.code == static_cast<int>(DTN_CLOSEUP);
    }
    EXPECT_EQ(closeUps, 1);

    // With the popup closed it does nothing.
    parent.log.Clear();
    control.SendMessage(WM_CANCELMODE);
    EXPECT_TRUE(parent.log.From(kId).Entries().empty());
}

} // namespace
