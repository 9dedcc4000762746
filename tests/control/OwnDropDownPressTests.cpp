// In own drop-down mode no press on the control's face reaches the picker
// class: the picker's own button lies under ours and would drop down a
// calendar of its own wherever our button does not take the press itself
// (disabled in the style-driven read-only mode, or the control disabled),
// and on the strips of the face that no child covers. Built twice: in the
// platform's classic look, and themed before Vista (Windows XP reported).
#include <windows.h>

#include <commctrl.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Input.h"
#include "Pump.h"
#include "Recording.h"
#include "Tempicor.h"
#include "ThemeApi.h"
#include "ThemedLookEnvironment.h"

namespace {

constexpr UINT kId = 1000;
constexpr DWORD kReadOnlyStyle = 0x0800;
// Taller than a line of text: strips above and below the edit child are free.
constexpr RECT kControlRect = {10, 10, 140, 44};

// Month calendars on show that are top-level windows: the picker's own.
// Ours sits inside a popup window of its own.
int VisibleTopLevelCalendars()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) WINAPI -> BOOL {
            char name[32] = "";
            GetClassNameA(hWnd, name, sizeof name);
            if (lstrcmpiA(name, MONTHCAL_CLASSA) == 0 && IsWindowVisible(hWnd))
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

enum class Setup { None, StyleAtCreation, StyleSetLater, ReadOnly, Disabled, DisabledWithStyle };
enum class Target { Button, FreeStrip };

struct PressCase {
    const char* name;
    Setup setup;
    Target target;
    bool bOpensOurs; // our own popup drops down
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

const PressCase kCases[] = {
    {"StyleBitAtCreationButton", Setup::StyleAtCreation, Target::Button, false},
    {"StyleBitSetLaterButton", Setup::StyleSetLater, Target::Button, false},
    {"ReadOnlyModeButton", Setup::ReadOnly, Target::Button, true},
    {"DisabledButton", Setup::Disabled, Target::Button, false},
    {"DisabledStyleBitButton", Setup::DisabledWithStyle, Target::Button, false},
    {"PlainFreeStrip", Setup::None, Target::FreeStrip, false},
    {"StyleBitFreeStrip", Setup::StyleSetLater, Target::FreeStrip, false},
    {"ReadOnlyModeFreeStrip", Setup::ReadOnly, Target::FreeStrip, false},
};

class PressOnTheFace : public testing::TestWithParam<PressCase> {
protected:
    void SetUp() override
    {
        const PressCase& c = GetParam();
        const DWORD style = WS_VISIBLE | WS_TABSTOP |
                            (c.setup == Setup::StyleAtCreation ? kReadOnlyStyle : 0);
        ASSERT_TRUE(control.Create(style, kControlRect, &parent, kId));
        PumpUntilIdle();
        ASSERT_NE(Button(), nullptr) << "own drop-down mode";
        switch (c.setup) {
        case Setup::StyleSetLater: control.ModifyStyle(0, kReadOnlyStyle); break;
        case Setup::ReadOnly: control.SetReadOnly(TRUE); break;
        case Setup::DisabledWithStyle: control.ModifyStyle(0, kReadOnlyStyle); [[fallthrough]];
        case Setup::Disabled: control.EnableWindow(FALSE); break;
        default: break;
        }
        PumpUntilIdle();
        parent.log.Clear();
    }

    HWND Button() const { return ::GetDlgItem(control.m_hWnd, CTempicor::kButtonId); }
    HWND Edit() const { return ::GetDlgItem(control.m_hWnd, CTempicor::kEditId); }

    void ClickButton()
    {
        RECT rect = {};
        GetClientRect(Button(), &rect);
        POINT pt = {rect.right / 2, rect.bottom / 2};
        MapWindowPoints(Button(), parent.m_hWnd, &pt, 1);
        ClickAt(parent.m_hWnd, pt.x, pt.y);
    }

    void ClickFreeStrip()
    {
        // Left of the button, above the edit child.
        RECT edit = {};
        GetWindowRect(Edit(), &edit);
        MapWindowPoints(nullptr, control.m_hWnd, reinterpret_cast<POINT*>(&edit), 2);
        ASSERT_GT(edit.top, 1) << "a free strip above the edit child";
        POINT pt = {edit.left + 5, edit.top / 2};
        ASSERT_EQ(ChildWindowFromPoint(control.m_hWnd, pt), control.m_hWnd);
        MapWindowPoints(control.m_hWnd, parent.m_hWnd, &pt, 1);
        ClickAt(parent.m_hWnd, pt.x, pt.y);
    }

    int Heard(int code) const
    {
        int count = 0;
        for (const Notification& n : parent.log.Entries())
            count += n.message == WM_NOTIFY && n.code == code;
        return count;
    }

    RecordingParent parent;
    CTempicor control;
};

TEST_P(PressOnTheFace, NeverDropsDownThePickersOwnCalendar)
{
    const PressCase& c = GetParam();
    if (c.target == Target::Button)
        ClickButton();
    else
        ClickFreeStrip();

    EXPECT_EQ(VisibleTopLevelCalendars(), 0) << "the picker's own calendar shows";
    EXPECT_EQ(Heard(DTN_DROPDOWN), c.bOpensOurs ? 1 : 0);
    EXPECT_EQ(control.SendMessage(DTM_GETMONTHCAL) != 0, c.bOpensOurs);
    // The control takes the focus and hands it on, as for a tab to it.
    if (c.target == Target::FreeStrip) {
        EXPECT_EQ(GetFocus(), c.setup == Setup::ReadOnly ? Button() : Edit());
    }

    // Back to a plain enabled control, the button drops down exactly one
    // calendar, ours, and a second click closes it.
    control.EnableWindow(TRUE);
    control.ModifyStyle(kReadOnlyStyle, 0);
    control.SetReadOnly(FALSE);
    control.SendMessage(UWM_CLOSECALENDAR, 0, 0);
    // A click elsewhere first, so that the next is no double click.
    ClickAt(parent.m_hWnd, 300, 250);
    parent.log.Clear();
    ClickButton();
    EXPECT_EQ(VisibleTopLevelCalendars(), 0);
    EXPECT_EQ(Heard(DTN_DROPDOWN), 1);
    const auto hMonthCal = reinterpret_cast<HWND>(control.SendMessage(DTM_GETMONTHCAL));
    ASSERT_NE(hMonthCal, nullptr);
    EXPECT_TRUE(IsWindowVisible(hMonthCal));
    ClickButton();
    EXPECT_EQ(Heard(DTN_CLOSEUP), 1);
    EXPECT_EQ(control.SendMessage(DTM_GETMONTHCAL), 0);
    EXPECT_EQ(VisibleTopLevelCalendars(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PressOnTheFace, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PressCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// Presses sent as messages, as a program or a test may: the same rule.
TEST(PressMessages, ReachNoPickerCalendarInOwnDropDownMode)
{
    RecordingParent parent;
    CTempicor control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | kReadOnlyStyle, kControlRect, &parent, kId));
    PumpUntilIdle();
    RECT client = {};
    control.GetClientRect(&client);
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        for (int x = 0; x < client.right; x += 3) {
            for (int y = 0; y < client.bottom; y += 3) {
                control.SendMessage(message, MK_LBUTTON, MAKELPARAM(x, y));
                control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            }
        }
    }
    PumpUntilIdle();
    EXPECT_EQ(VisibleTopLevelCalendars(), 0);
    for (const Notification& n : parent.log.Entries())
        EXPECT_NE(n.code, static_cast<int>(DTN_DROPDOWN)) << Describe(n);
}

} // namespace
