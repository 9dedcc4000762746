// The same parent code against the platform's own picker and against the
// control: a parent written for the picker gets the same answers, except
// where the control follows rules of its own, which each test names.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonControls.h"
#include "Input.h"
#include "Pump.h"
#include "Recording.h"
#include "SystemTimes.h"
#include "Tempicor.h"
#include "TempicorTestHelpers.h"

namespace {

constexpr UINT kPickerId = 1001;
constexpr UINT kControlId = 1002;

class SideBySide : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(picker.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 36}, &parent, kPickerId));
        ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 50, 134, 76}, &parent, kControlId));
        hFont = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        PumpUntilIdle();
    }

    void TearDown() override
    {
        picker.DestroyWindow();
        control.DestroyWindow();
        DeleteObject(hFont);
    }

    // The DTN_* drop-down notifications the parent heard from nID, by name.
    std::vector<std::string> DropDownsFrom(UINT nID) const
    {
        std::vector<std::string> names;
        for (const Notification& n : parent.log.Entries()) {
            if (n.message == WM_NOTIFY && n.id == nID &&
                (n.code == static_cast<int>(DTN_DROPDOWN) || n.code == static_cast<int>(DTN_CLOSEUP)))
                names.push_back(NotificationCodeName(n.message, n.code));
        }
        return names;
    }

    // Its calendar shows.
    static bool IsDroppedDown(CDateTimeCtrl& ctrl)
    {
        const HWND hMonthCal = ctrl.GetMonthCalCtrl();
        return hMonthCal != nullptr && IsWindowVisible(hMonthCal);
    }

    RecordingParent parent;
    CDateTimeCtrl picker;
    CTempicor control;
    HFONT hFont = nullptr;
};

// What a parent sees of the month-calendar colour it sets.
struct ColourAnswers {
    COLORREF afterSet;
    COLORREF previousOnReset;
    friend bool operator==(const ColourAnswers&, const ColourAnswers&) = default;
};

ColourAnswers ExerciseColour(CDateTimeCtrl& ctrl, int index)
{
    ctrl.SetMonthCalColor(index, RGB(12, 34, 56));
    const COLORREF afterSet = ctrl.GetMonthCalColor(index);
    const COLORREF previous = ctrl.SetMonthCalColor(index, RGB(65, 43, 21));
    return {afterSet, previous};
}

TEST_F(SideBySide, CalendarColourSetIsReadBack)
{
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        const ColourAnswers fromPicker = ExerciseColour(picker, index);
        const ColourAnswers fromControl = ExerciseColour(control, index);
        EXPECT_EQ(fromControl, fromPicker);
        EXPECT_EQ(fromControl.afterSet, RGB(12, 34, 56));
    }
}

TEST_F(SideBySide, CalendarColourNeverSetIsLeftToTheCalendar)
{
    // The control's own rule: the background, title text and month
    // background start as "unset" (-1), so that a popup keeps its calendar's
    // own colours; the platform's picker answers its calendar's colours.
    for (int index : {MCSC_BACKGROUND, MCSC_TITLETEXT, MCSC_MONTHBK}) {
        EXPECT_EQ(control.GetMonthCalColor(index), CLR_INVALID) << "index " << index;
        EXPECT_NE(picker.GetMonthCalColor(index), CLR_INVALID) << "index " << index;
    }
}

TEST_F(SideBySide, CalendarFontSetIsReadBack)
{
    EXPECT_EQ(control.GetMonthCalFont(), picker.GetMonthCalFont());
    picker.SetMonthCalFont(hFont, TRUE);
    control.SetMonthCalFont(hFont, TRUE);
    EXPECT_EQ(picker.GetMonthCalFont(), hFont);
    EXPECT_EQ(control.GetMonthCalFont(), hFont);
}

TEST_F(SideBySide, NoCalendarWhileNotDroppedDown)
{
    // The platform's picker may hand out its hidden calendar; what counts
    // for a parent is that no calendar shows.
    const HWND hPickerCal = picker.GetMonthCalCtrl();
    EXPECT_TRUE(hPickerCal == nullptr || !IsWindowVisible(hPickerCal));
    EXPECT_EQ(control.GetMonthCalCtrl(), nullptr);
}

// Alt+Down drops the calendar down, as it does in Windows' picker; Wine's
// picker does not (nor on F4), and its parent hears nothing.
TEST_F(SideBySide, AltDownDropsTheCalendarDown)
{
    picker.SetFocus();
    PumpUntilIdle();
    PressKey(VK_DOWN, VK_MENU);
    const std::vector<std::string> fromPicker = DropDownsFrom(kPickerId);
    EXPECT_EQ(fromPicker.empty(), !IsDroppedDown(picker));

    control.SetFocus();
    PumpUntilIdle();
    PressKey(VK_DOWN, VK_MENU);
    EXPECT_EQ(DropDownsFrom(kControlId), std::vector<std::string>{"DTN_DROPDOWN"});
    EXPECT_TRUE(IsDroppedDown(control));
    if (!fromPicker.empty()) {
        EXPECT_EQ(DropDownsFrom(kControlId), fromPicker);
    }
    control.SendMessage(DTM_CLOSEMONTHCAL);
}

// DTM_CLOSEMONTHCAL closes an open calendar, keeping the date, and answers
// 0, as Windows' picker does; Wine's picker answers 0 and stays open.
TEST_F(SideBySide, CloseMonthCalClosesTheCalendar)
{
    PressPickersOwnButton(picker.m_hWnd);
    ASSERT_TRUE(IsDroppedDown(picker));
    const LRESULT fromPicker = picker.SendMessage(DTM_CLOSEMONTHCAL);
    PumpUntilIdle();
    const bool bPickerClosed = !IsDroppedDown(picker);
    picker.DestroyWindow();
    PumpUntilIdle();

    control.SetWindowText("3/14/2027");
    control.SetFocus();
    PumpUntilIdle();
    PressKey(VK_F4);
    ASSERT_TRUE(IsDroppedDown(control));
    parent.log.Clear();
    EXPECT_EQ(control.SendMessage(DTM_CLOSEMONTHCAL), fromPicker);
    PumpUntilIdle();
    EXPECT_FALSE(IsDroppedDown(control));
    EXPECT_EQ(DropDownsFrom(kControlId), std::vector<std::string>{"DTN_CLOSEUP"});
    EXPECT_EQ(std::string(control.GetWindowText().View()), "3/14/2027");
    RecordProperty("platform_picker_closes", bPickerClosed ? "yes" : "no");
}

TEST_F(SideBySide, WindowFontSetIsReadBack)
{
    picker.SetFont(hFont, TRUE);
    control.SetFont(hFont, TRUE);
    EXPECT_EQ(picker.GetFont(), hFont);
    EXPECT_EQ(control.GetFont(), hFont);
}

struct TimeAnswers {
    BOOL setResult;
    DWORD getResult;
    SYSTEMTIME st;
};

TimeAnswers RoundTrip(CDateTimeCtrl& ctrl, const SYSTEMTIME& in)
{
    TimeAnswers answers = {};
    answers.setResult = ctrl.SetTime(&in);
    answers.getResult = ctrl.GetTime(&answers.st);
    return answers;
}

TEST_F(SideBySide, DateRoundTrip)
{
    const SYSTEMTIME in = MakeSystemTime(2008, 3, 15);
    const TimeAnswers fromPicker = RoundTrip(picker, in);
    const TimeAnswers fromControl = RoundTrip(control, in);
    EXPECT_EQ(fromControl.setResult, fromPicker.setResult);
    EXPECT_EQ(fromControl.getResult, fromPicker.getResult);
    EXPECT_EQ(fromControl.getResult, static_cast<DWORD>(GDT_VALID));
    const SYSTEMTIME& a = fromPicker.st;
    const SYSTEMTIME& b = fromControl.st;
    EXPECT_EQ(b.wYear, a.wYear);
    EXPECT_EQ(b.wMonth, a.wMonth);
    EXPECT_EQ(b.wDay, a.wDay);
    EXPECT_EQ(b.wDayOfWeek, a.wDayOfWeek);
    EXPECT_EQ(b.wHour, a.wHour);
    EXPECT_EQ(b.wMinute, a.wMinute);
    EXPECT_EQ(b.wSecond, a.wSecond);
}

TEST_F(SideBySide, TimeOfDayIsDroppedByTheControl)
{
    // The control's own rule: it shows and keeps only the date, so a time
    // given with the date comes back as midnight; the picker keeps it.
    const SYSTEMTIME in = MakeSystemTime(2008, 3, 15, 14, 30);
    const TimeAnswers fromPicker = RoundTrip(picker, in);
    const TimeAnswers fromControl = RoundTrip(control, in);
    EXPECT_EQ(fromPicker.st.wHour, 14);
    EXPECT_EQ(fromPicker.st.wMinute, 30);
    EXPECT_EQ(fromControl.st.wDay, 15);
    EXPECT_EQ(fromControl.st.wHour, 0);
    EXPECT_EQ(fromControl.st.wMinute, 0);
}

TEST_F(SideBySide, ControlCanAlwaysBeEmptied)
{
    // The control's own rule: "no date" is an empty text, allowed without
    // DTS_SHOWNONE; the picker refuses it without that style.
    EXPECT_FALSE(picker.SetTime(nullptr));
    EXPECT_TRUE(control.SetTime(nullptr));
    SYSTEMTIME st = {};
    EXPECT_EQ(control.GetTime(&st), static_cast<DWORD>(GDT_NONE));
}

} // namespace
