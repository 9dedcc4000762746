// The picker messages a parent sends the control: the date, the range, the
// month-calendar colours, the text and font messages, the unsupported
// format and the theme change. Runs in the en_US locale (M/d/yyyy).
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Exception.h"
#include "ProbeSeams.h"
#include "Pump.h"
#include "Recording.h"
#include "SystemTimes.h"
#include "Tempicor.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"
#include "TempicorTestHelpers.h"

namespace {

// Sends messages to a live control under a recording parent and checks up to three things: the
// answer, the text or structure left behind, and what the parent heard. The PickerMessages fixture
// creates the control for each test and then clears the log, so that traffic from creation never
// counts. The parameterized tests build on it with tables of cases, one row for each request.
// Output structures start out filled with a pattern, which tells a date written by the control
// from a structure it left alone. The theme test changes state shared by the whole process and
// puts it back in TearDown.
constexpr UINT kId = 1000;

// A structure the control must leave alone: every byte 0x5A.
SYSTEMTIME Untouched()
{
    // Each WORD then reads 0x5A5A, or 23130, which is no possible month, day or hour, so a date
    // that was really written cannot pass for the pattern.
    SYSTEMTIME st;
    std::memset(&st, 0x5A, sizeof st);
    return st;
}

bool SameBytes(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    // Comparing bytes is sound here because SYSTEMTIME is eight WORDs without padding.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string DescribeTime(const SYSTEMTIME& st)
{
    // The buffer also holds an untouched structure: seven fields of five digits and six separators
    // make 41 characters. The day of the week is left out, so comparisons of these texts ignore
    // it.
    char text[64];
    wsprintfA(text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", st.wYear, st.wMonth, st.wDay, st.wHour,
              st.wMinute, st.wSecond, st.wMilliseconds);
    return text;
}

// The parent heard the edit child's commands as the control's own, one
// EN_CHANGE when the text changed, and no notification at all.
testing::AssertionResult HeardTextChange(const NotificationLog& log, HWND hControl, bool changed)
{
    int changes = 0;
    for (const Notification& n : log.Entries()) {
        // A WM_NOTIFY fails at this point, and so does a command that carries another id or the
        // edit child's own handle as sender. Other command codes, such as EN_UPDATE, pass and are
        // not counted.
        if (n.message != WM_COMMAND || n.id != kId || n.sender != hControl)
            return testing::AssertionFailure() << "unexpected " << Describe(n);
        changes += n.code == EN_CHANGE;
    }
    // The count must match exactly: a second EN_CHANGE for one change fails as much as a missing
    // one.
    if (changes != (changed ? 1 : 0))
        return testing::AssertionFailure() << changes << " EN_CHANGE commands";
    return testing::AssertionSuccess();
}

class PickerMessages : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so the tests may use the
        // control without checking its window again.
        ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 36}, &parent, kId));
        PumpUntilIdle();
        parent.log.Clear();
    }

    CString EditText() const { return control.GetEditCtrl()->GetWindowText(); }
    // Goes straight to the edit child, past the control's own WM_SETTEXT handling. The parent
    // still hears the change, so a test that checks the log clears it after this call.
    void SetEditText(const char* text) { control.GetEditCtrl()->SetWindowText(text); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return control.SendMessage(message, wParam, lParam);
    }

    // The order matters: members are destroyed last to first, so the control goes before the
    // window that is its parent.
    RecordingParent parent;
    CTempicor control;
};

TEST_F(PickerMessages, NewControlHasNoDate)
{
    SYSTEMTIME st = Untouched();
    EXPECT_EQ(Send(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), GDT_NONE);
    EXPECT_TRUE(SameBytes(st, Untouched()));
    EXPECT_STREQ(EditText(), "");
}

// DTM_GETSYSTEMTIME reads whatever the edit child says.
struct GetCase {
    const char* name;
    const char* text;
    LRESULT result;
    bool written; // false: the caller's structure stays as it was
    SYSTEMTIME expected;
    friend void PrintTo(const GetCase& c, std::ostream* os) { *os << c.name; }
};

const GetCase kGetCases[] = {
    {"EmptyTextIsNoDate", "", GDT_NONE, false, {}},
    {"DateGivesItsDayAtMidnight", "3/15/2008", GDT_VALID, true, MakeSystemTime(2008, 3, 15)},
    {"TimeInTheTextIsKept", "3/15/2008 14:30", GDT_VALID, true, MakeSystemTime(2008, 3, 15, 14, 30)},
    // No GDT_ERROR: a text that is no date still answers "valid".
    {"LettersAnswerValidWithoutWriting", "abc", GDT_VALID, false, {}},
    {"ImpossibleDayAnswersValidWithoutWriting", "2/30/2008", GDT_VALID, false, {}},
};

class GetSystemTime : public PickerMessages, public testing::WithParamInterface<GetCase> {};

TEST_P(GetSystemTime, AnswersFromTheEditText)
{
    const GetCase& c = GetParam();
    SetEditText(c.text);
    SYSTEMTIME st = Untouched();
    EXPECT_EQ(Send(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), c.result);
    // The answer alone cannot show whether the text was understood: "abc" gives GDT_VALID just as
    // "3/15/2008" does. Only the unchanged bytes tell them apart. The early return skips the
    // comparison with a date such cases do not have.
    if (!c.written) {
        EXPECT_TRUE(SameBytes(st, Untouched())) << DescribeTime(st);
        return;
    }
    // The first 19 characters run to the seconds, as in "2008-03-15 14:30:00". The milliseconds
    // are checked on their own below.
    EXPECT_EQ(DescribeTime(st).substr(0, 19), DescribeTime(c.expected).substr(0, 19));
    EXPECT_EQ(st.wMilliseconds, 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, GetSystemTime, testing::ValuesIn(kGetCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// DTM_SETSYSTEMTIME on a control that shows 1/2/2008.
struct SetCase {
    const char* name;
    WPARAM flag;
    // When false, the message carries a null pointer. GDT_NONE accepts that, GDT_VALID refuses it.
    bool withTime;
    SYSTEMTIME st;
    LRESULT result;
    const char* text;
    friend void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }
};

const SetCase kSetCases[] = {
    {"DateShownWithoutItsTime", GDT_VALID, true, MakeSystemTime(2008, 3, 15, 14, 30), TRUE, "3/15/2008"},
    {"NoneEmptiesTheText", GDT_NONE, false, {}, TRUE, ""},
    {"ThirtiethOfFebruaryRefused", GDT_VALID, true, MakeSystemTime(2008, 2, 30), FALSE, "1/2/2008"},
    {"ThirteenthMonthRefused", GDT_VALID, true, MakeSystemTime(2008, 13, 1), FALSE, "1/2/2008"},
    {"ValidWithoutStructureRefused", GDT_VALID, false, {}, FALSE, "1/2/2008"},
    {"UnknownFlagRefused", 5, true, MakeSystemTime(2008, 3, 15), FALSE, "1/2/2008"},
};

class SetSystemTime : public PickerMessages, public testing::WithParamInterface<SetCase> {};

TEST_P(SetSystemTime, ChangesTheTextOrRefuses)
{
    const SetCase& c = GetParam();
    // A known date that none of the accepted requests produces, so a refusal shows as this text
    // still standing. The log is cleared next, because setting it sends an EN_CHANGE too.
    SetEditText("1/2/2008");
    parent.log.Clear();
    // The message takes a pointer that is not const, so it gets a copy and the shared table stays
    // as it is.
    SYSTEMTIME st = c.st;
    EXPECT_EQ(Send(DTM_SETSYSTEMTIME, c.flag, c.withTime ? reinterpret_cast<LPARAM>(&st) : 0),
              c.result);
    EXPECT_STREQ(EditText(), c.text);
    // The control sends no date change of its own.
    EXPECT_TRUE(HeardTextChange(parent.log, control, std::strcmp(c.text, "1/2/2008") != 0));
}

INSTANTIATE_TEST_SUITE_P(Requests, SetSystemTime, testing::ValuesIn(kSetCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PickerMessages, SetThenGetGivesTheDayAtMidnight)
{
    // The time is lost on the way through the text: 14:30 goes in, the edit child shows only
    // "3/15/2008", and reading that back gives midnight.
    SYSTEMTIME in = MakeSystemTime(2008, 3, 15, 14, 30);
    ASSERT_TRUE(Send(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&in)));
    SYSTEMTIME out = Untouched();
    EXPECT_EQ(Send(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out)), GDT_VALID);
    EXPECT_EQ(DescribeTime(out), "2008-03-15 00:00:00.000");

    ASSERT_TRUE(Send(DTM_SETSYSTEMTIME, GDT_NONE, 0));
    SYSTEMTIME none = Untouched();
    EXPECT_EQ(Send(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&none)), GDT_NONE);
    EXPECT_TRUE(SameBytes(none, Untouched()));
}

TEST_F(PickerMessages, LettersAreNoValidDate)
{
    // The field and the argument are judged apart: while the field holds "abc", the call without
    // an argument fails and the one with "3/15/2008" succeeds. The empty string is tried only
    // while the field holds a real date.
    SetEditText("abc");
    EXPECT_FALSE(control.IsValidDateString());
    EXPECT_TRUE(control.IsValidDateString("3/15/2008"));
    SetEditText("3/15/2008");
    EXPECT_TRUE(control.IsValidDateString(""));
}

// DTM_SETRANGE after a range with both limits, then DTM_GETRANGE.
struct RangeCase {
    const char* name;
    WPARAM flags;
    bool withArray;
    // Index 0 is the minimum and index 1 the maximum, in the order the messages use.
    SYSTEMTIME limits[2];
    // Kept apart from the two written flags because they can disagree: with a minimum of
    // 2001-02-30 the answer still includes GDTR_MIN, yet the first element is not written.
    LRESULT reported;
    bool minWritten;
    bool maxWritten;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

const RangeCase kRangeCases[] = {
    {"BothLimits", GDTR_MIN | GDTR_MAX, true, {MakeSystemTime(2001, 2, 3), MakeSystemTime(2009, 8, 7)},
     GDTR_MIN | GDTR_MAX, true, true},
    {"OnlyMaxClearsTheMinimum", GDTR_MAX, true, {MakeSystemTime(2001, 2, 3), MakeSystemTime(2009, 8, 7)},
     GDTR_MAX, false, true},
    {"OnlyMinClearsTheMaximum", GDTR_MIN, true, {MakeSystemTime(2001, 2, 3), MakeSystemTime(2009, 8, 7)},
     GDTR_MIN, true, false},
    {"NoFlagsClearBoth", 0, true, {MakeSystemTime(2001, 2, 3), MakeSystemTime(2009, 8, 7)}, 0, false, false},
    {"NullArrayClearsBothWhateverTheFlags", GDTR_MIN | GDTR_MAX, false, {}, 0, false, false},
    // An impossible limit is kept and reported, but not written.
    {"InvalidMinimumReportedNotWritten", GDTR_MIN | GDTR_MAX, true,
     {MakeSystemTime(2001, 2, 30), MakeSystemTime(2009, 8, 7)}, GDTR_MIN | GDTR_MAX, false, true},
};

class Range : public PickerMessages, public testing::WithParamInterface<RangeCase> {};

TEST_P(Range, ReplacesBothLimits)
{
    const RangeCase& c = GetParam();
    // Both limits are set first, so a limit missing later was cleared by the second request and
    // had not merely been absent from the start.
    SYSTEMTIME earlier[2] = {MakeSystemTime(1999, 1, 1), MakeSystemTime(2030, 12, 31)};
    ASSERT_EQ(Send(DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(earlier)), 0);

    SYSTEMTIME limits[2] = {c.limits[0], c.limits[1]};
    EXPECT_EQ(Send(DTM_SETRANGE, c.flags, c.withArray ? reinterpret_cast<LPARAM>(limits) : 0), 0);

    SYSTEMTIME out[2] = {Untouched(), Untouched()};
    EXPECT_EQ(Send(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(out)), c.reported);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "minimum" : "maximum");
        // For OnlyMaxClearsTheMinimum, element 0 must still hold the pattern and element 1 must
        // read 2009-08-07. A caller therefore has to look at the returned flags before using an
        // element.
        if (i == 0 ? c.minWritten : c.maxWritten)
            EXPECT_EQ(DescribeTime(out[i]), DescribeTime(c.limits[i]));
        else
            EXPECT_TRUE(SameBytes(out[i], Untouched())) << DescribeTime(out[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, Range, testing::ValuesIn(kRangeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PickerMessages, GetRangeWithoutArrayAnswersZero)
{
    // With a range in place, the zero below comes from the missing array and not from a lack of
    // limits.
    SYSTEMTIME limits[2] = {MakeSystemTime(2001, 2, 3), MakeSystemTime(2009, 8, 7)};
    Send(DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(limits));
    EXPECT_EQ(Send(DTM_GETRANGE, 0, 0), 0);
}

TEST_F(PickerMessages, CalendarColoursStartAtTheirDefaults)
{
    // Three of the six entries, 0, 3 and 4, start without a colour of their own and answer
    // CLR_INVALID.
    const COLORREF kUnset = CLR_INVALID;
    const COLORREF expected[6] = {kUnset, GetSysColor(COLOR_BTNTEXT),
                                  GetSysColor(COLOR_ACTIVECAPTION), kUnset, kUnset,
                                  GetSysColor(COLOR_BTNSHADOW)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<COLORREF>(Send(DTM_GETMCCOLOR, i)), expected[i]) << "index " << i;
}

TEST_F(PickerMessages, SetColourWithPopupClosedAnswersTheStoredOne)
{
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << "index " << i);
        const COLORREF before = static_cast<COLORREF>(Send(DTM_GETMCCOLOR, i));
        const COLORREF colour = RGB(10 + i, 20, 30);
        // The answer is the colour stored before. For index 0 the first call returns CLR_INVALID
        // because nothing was set yet, so that value does not by itself mean the call failed.
        EXPECT_EQ(static_cast<COLORREF>(Send(DTM_SETMCCOLOR, i, colour)), before);
        EXPECT_EQ(static_cast<COLORREF>(Send(DTM_GETMCCOLOR, i)), colour);
        EXPECT_EQ(static_cast<COLORREF>(Send(DTM_SETMCCOLOR, i, RGB(1, 2, 3))), colour);
    }
}

TEST_F(PickerMessages, ColourIndexOutsideTheTableChangesNothing)
{
    // A copy of the whole table, to show that a refused index did not spill into one of the valid
    // entries.
    COLORREF before[6];
    for (int i = 0; i < 6; ++i)
        before[i] = static_cast<COLORREF>(Send(DTM_GETMCCOLOR, i));
    // 6 is the first index past the end. -1 becomes the largest WPARAM, which a signed upper-bound
    // check alone would let through.
    for (WPARAM index : {WPARAM{6}, WPARAM{7}, WPARAM{1000}, static_cast<WPARAM>(-1)}) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        EXPECT_EQ(static_cast<COLORREF>(Send(DTM_SETMCCOLOR, index, RGB(9, 9, 9))), CLR_INVALID);
        EXPECT_EQ(static_cast<COLORREF>(Send(DTM_GETMCCOLOR, index)), CLR_INVALID);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<COLORREF>(Send(DTM_GETMCCOLOR, i)), before[i]) << "index " << i;
}

TEST_F(PickerMessages, NoMonthCalendarWhileThePopupIsClosed)
{
    EXPECT_EQ(Send(DTM_GETMONTHCAL), 0);
}

TEST_F(PickerMessages, TextMessagesGoToTheEditChild)
{
    EXPECT_TRUE(Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1/2/2008")));
    EXPECT_STREQ(EditText(), "1/2/2008");
    // "1/2/2008" has eight characters; the terminator is not counted.
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 8);

    char text[32] = "";
    EXPECT_EQ(Send(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)), 8);
    EXPECT_STREQ(text, "1/2/2008");
    // A short buffer gets what fits, terminated.
    char shortText[4] = "xyz";
    // Four bytes hold three characters and the terminator, and the answer counts only the three.
    // The buffer starts as "xyz", so leftover contents would show.
    EXPECT_EQ(Send(WM_GETTEXT, sizeof shortText, reinterpret_cast<LPARAM>(shortText)), 3);
    EXPECT_STREQ(shortText, "1/2");

    // The log was last cleared in SetUp, so this covers the whole test: one EN_CHANGE for the
    // single WM_SETTEXT, and nothing for the reads.
    EXPECT_TRUE(HeardTextChange(parent.log, control, true));
}

TEST_F(PickerMessages, SetFormatIsReportedAsUnsupported)
{
    SetEditText("1/2/2008");
    std::vector<std::string> reports;
    // Collects reports while it is in scope. The vector is declared before it because the callback
    // refers to it and must not outlive it.
    CScopedExceptionReporter capture([&](const char* message) { reports.push_back(message); });
    EXPECT_EQ(Send(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("yyyy")), 0);
    EXPECT_EQ(reports, std::vector<std::string>{"An unsupported operation was attempted."});
    EXPECT_STREQ(EditText(), "1/2/2008");
}

std::string FaceName(HFONT hFont)
{
    LOGFONTA lf = {};
    // GetObjectA returns 0 for a handle that is no font, so a missing or freed font yields
    // "(none)" and fails the comparison with a readable message.
    if (hFont == nullptr || GetObjectA(hFont, sizeof lf, &lf) == 0)
        return "(none)";
    return lf.lfFaceName;
}

TEST_F(PickerMessages, SetFontReachesTheEditButNotTheButton)
{
    ASSERT_NE(control.GetButton(), nullptr);
    // The handle is kept so that its fate can be checked after the button has moved on to another
    // font.
    const HFONT hButtonFontBefore = control.GetButton()->GetFont();
    EXPECT_EQ(FaceName(hButtonFontBefore), "Marlett");

    const HFONT hFont = CreateFontA(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                    "Arial");
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);

    EXPECT_EQ(control.GetEditCtrl()->GetFont(), hFont);
    EXPECT_EQ(control.GetFont(), hFont) << "the picker class keeps the font too";
    const HFONT hButtonFont = control.GetButton()->GetFont();
    EXPECT_EQ(FaceName(hButtonFont), "Marlett");
    EXPECT_NE(hButtonFont, hFont);
    // The button got a new "Marlett"; the one it had is freed.
    EXPECT_EQ(GetObjectType(hButtonFontBefore), 0u);

    // The test owns this font, and the control uses it without taking it over. The windows
    // therefore go first, so that the font is not deleted while the edit child still draws with
    // it.
    control.DestroyWindow();
    DeleteObject(hFont);
}

// Common controls 6 as far as the version probe can tell.
HRESULT CALLBACK ComCtlVersion6(DLLVERSIONINFO* pInfo)
{
    pInfo->dwMajorVersion = 6;
    pInfo->dwMinorVersion = 0;
    return S_OK;
}

class ThemeChange : public PickerMessages {
protected:
    // Runs after a skip or a failed assertion as well. The probe seam and the themed flag belong
    // to the process, so values left behind would change the look of controls in later tests. -1
    // is neither of the two answers, 0 and 1, that the test checks for.
    void TearDown() override
    {
        GetProbeSeams().m_pfnDllGetVersion = nullptr;
        theThemeApi.m_nThemed = -1;
    }

    // The button type is a number in the low style bits and not a set of flags. BS_PUSHBUTTON is
    // 0, so it can be recognised only by masking and comparing.
    DWORD ButtonType() const { return control.GetButton()->GetStyle() & BS_TYPEMASK; }
};

TEST_F(ThemeChange, ButtonTurnsOwnerDrawnAndBack)
{
    // The version probe can be replaced, but the answer of IsAppThemed comes from the platform.
    // Without active visual styles the first half of the test could not succeed.
    if (theThemeApi.m_pfnIsAppThemed == nullptr || !theThemeApi.m_pfnIsAppThemed())
        GTEST_SKIP() << "the platform draws no visual styles";
    ASSERT_NE(control.GetButton(), nullptr);
    const HWND hButton = control.GetButton()->m_hWnd;
    ASSERT_EQ(ButtonType(), static_cast<DWORD>(BS_PUSHBUTTON));

    // Visual styles on: the platform now reports common controls 6.
    GetProbeSeams().m_pfnDllGetVersion = ComCtlVersion6;
    // The seam must be changed before this message is sent, because the control asks for the look
    // again while handling it.
    Send(WM_THEMECHANGED);
    EXPECT_EQ(theThemeApi.m_nThemed, 1);
    EXPECT_EQ(ButtonType(), static_cast<DWORD>(BS_OWNERDRAW));

    GetProbeSeams().m_pfnDllGetVersion = nullptr;
    Send(WM_THEMECHANGED);
    EXPECT_EQ(theThemeApi.m_nThemed, 0);
    EXPECT_EQ(ButtonType(), static_cast<DWORD>(BS_PUSHBUTTON));
    // Only the style changed: the same button, and the caption glyph stays.
    EXPECT_EQ(control.GetButton()->m_hWnd, hButton);
    EXPECT_STREQ(control.GetButton()->GetWindowText(), "6");
}

// Notifications that reach the control from other windows: its own
// children's go on to the parent, whatever their code, and the parent's
// answer comes back; a tooltip's text request goes on whoever sends it;
// anything else from elsewhere stops at the control. A selection change
// that no open calendar sent leaves the text alone.
struct ForwardCase {
    const char* name;
    // Decides which window becomes the sender's parent, and that is what the control's choice
    // depends on for every code but the tooltip requests.
    bool fromOwnChild; // else from a sibling of the control
    UINT code;
    bool heardByParent;
    friend void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }
};

const ForwardCase kForwardCases[] = {
    {"ClickOfAChild", true, static_cast<UINT>(NM_CLICK), true},
    {"SelectionChangeOfAChild", true, MCN_SELCHANGE, true},
    {"TooltipRequestOfAChild", true, TTN_GETDISPINFOA, true},
    {"TooltipRequestFromElsewhere", false, TTN_GETDISPINFOA, true},
    {"WideTooltipRequestFromElsewhere", false, TTN_GETDISPINFOW, true},
    {"ClickFromElsewhere", false, static_cast<UINT>(NM_CLICK), false},
    {"SelectionChangeFromElsewhere", false, MCN_SELCHANGE, false},
};

class ForwardedNotification : public PickerMessages, public testing::WithParamInterface<ForwardCase> {};

TEST_P(ForwardedNotification, ReachesTheParentWithItsAnswerOrStops)
{
    const ForwardCase& c = GetParam();
    constexpr UINT kSenderId = 77;
    // Differs from 0, the answer for a notification that stops at the control, so a lost answer
    // cannot look like a forwarded one.
    constexpr LRESULT kParentsAnswer = 7;
    const HWND hSenderParent = c.fromOwnChild ? control.m_hWnd : parent.m_hWnd;
    const HWND hSender =
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, hSenderParent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSenderId)), nullptr, nullptr);
    ASSERT_NE(hSender, nullptr);
    SetEditText("1/2/2008");
    // Setting the text has just sent commands to the parent. They must not be mistaken for
    // forwarded notifications.
    parent.log.Clear();
    parent.onNotify = [&](NMHDR*, LRESULT* pResult) {
        *pResult = kParentsAnswer;
        return TRUE;
    };

    // Each of these structures begins with an NMHDR, so filling hdr serves them all, and a
    // receiver that reads the larger structure for its code stays inside the union.
    union {
        NMHDR hdr;
        NMSELCHANGE selChange;
        NMTTDISPINFOA tooltip;
        NMTTDISPINFOW wideTooltip;
    } payload = {};
    payload.hdr.hwndFrom = hSender;
    payload.hdr.idFrom = kSenderId;
    payload.hdr.code = c.code;
    // The notification is sent by hand; the static window only lends its handle and id. The
    // control must tell its own child from a sibling by the window, since the id is 77 in both
    // cases.
    const LRESULT answer = control.SendMessage(WM_NOTIFY, kSenderId, reinterpret_cast<LPARAM>(&payload));

    std::vector<Notification> expected;
    if (c.heardByParent)
        expected.push_back({WM_NOTIFY, static_cast<int>(c.code), kSenderId, hSender});
    EXPECT_TRUE(parent.log.Matches(expected));
    EXPECT_EQ(answer, c.heardByParent ? kParentsAnswer : 0);
    // Holds for the forwarded selection change too: coming from a child that is no open calendar,
    // it reaches the parent but puts no date into the field.
    EXPECT_STREQ(EditText(), "1/2/2008");
    // The parent is a fixture member and outlives this body, so the handler is removed before its
    // scope ends and before the sender is destroyed.
    parent.onNotify = nullptr;
    DestroyWindow(hSender);
}

INSTANTIATE_TEST_SUITE_P(Senders, ForwardedNotification, testing::ValuesIn(kForwardCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
