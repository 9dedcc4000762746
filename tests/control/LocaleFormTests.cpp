// The control in the user's own locale, through real input: the locale's
// short-date form typed with the filter on, every field stepped with Up and
// Down, a day picked in the calendar and read back. Run once per locale
// whose form has a separator of two characters, a trailing literal, marks
// or quoted text, and in en_US with a two-digit-year pattern of the user's
// (TEMPICOR_TEST_SHORTDATE). What a valid date looks like is learnt from
// the locale, not written down here.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CalendarDay.h"
#include "DateText.h"
#include "Input.h"
#include "Pump.h"
#include "Recording.h"
#include "Screenshot.h"
#include "SystemTimes.h"
#include "Tempicor.h"
#include "TempicorCalendarWnd.h"
#include "TempicorEditCtrl.h"
#include "TempicorTestHelpers.h"

namespace {

constexpr UINT kId = 1000;
constexpr RECT kControlRect = {10, 10, 160, 32};

// The locales of these runs as the platform gives them in their ANSI code
// page (bg_BG's U+202F is "?" in code page 1251 and its quoted "г" 0xE3;
// ar_EG's U+200F is 0xFE in code page 1256), and the control's text of
// 13 December 2008 in each.
struct LocaleRow
{
    const char* pszName;
    const char* pszPattern;
    const char* pszSeparator;
    const char* pszText;
};
const LocaleRow kLocales[] = {
    {"cs-CZ", "d. M. yyyy", ". ", "13. 12. 2008"},
    {"hu-HU", "yyyy. MM. dd.", ". ", "2008. 12. 13."},
    {"ko-KR", "yyyy. M. d.", ". ", "2008. 12. 13."},
    {"hr-HR", "dd. MM. yyyy.", ". ", "13. 12. 2008."},
    {"lv-LV", "d.MM.yyyy.", ".", "13.12.2008."},
    {"bg-BG", "d.MM.yyyy?'\xE3'.", ".", "13.12.2008?\xE3."},
    {"ar-EG", "d\xFE/M\xFE/yyyy", "\xFE/", "13\xFE/12\xFE/2008"},
    {"en-US", "M/d/yy", "/", "12/13/08"},
};

std::string LocaleItem(LCTYPE item)
{
    char text[80] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, item, text, sizeof text);
    return text;
}

const LocaleRow* ThisLocale()
{
    const std::string name = LocaleItem(LOCALE_SNAME);
    for (const LocaleRow& row : kLocales) {
        if (name == row.pszName)
            return &row;
    }
    return nullptr;
}

// The user's own short-date pattern for the whole run, as the regional
// settings set it, and the locale's again afterwards.
class UserPattern : public testing::Environment {
public:
    void SetUp() override
    {
        char value[80] = "";
        if (GetEnvironmentVariableA("TEMPICOR_TEST_SHORTDATE", value, sizeof value) == 0)
            return;
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, m_saved, sizeof m_saved);
        ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, value));
        char now[80] = "";
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, now, sizeof now);
        ASSERT_STREQ(now, value);
    }
    void TearDown() override
    {
        if (m_saved[0] != '\0')
            SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, m_saved);
    }

private:
    char m_saved[80] = "";
};
testing::Environment* const g_userPattern = testing::AddGlobalTestEnvironment(new UserPattern);

std::string Pattern()
{
    return LocaleItem(LOCALE_SSHORTDATE);
}

// The pattern's field letters in order (quoted text skipped): "Mdy", "ydM".
std::string FieldOrder(const std::string& pattern)
{
    std::string order;
    bool quoted = false;
    char previous = '\0';
    for (char c : pattern) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 'd' || c == 'M' || c == 'y') && c != previous)
            order += c;
        previous = quoted ? '\0' : c;
    }
    return order;
}

struct DigitSpan
{
    int start;
    int end;
};

std::vector<DigitSpan> DigitRuns(const std::string& text)
{
    std::vector<DigitSpan> runs;
    for (int i = 0; i < static_cast<int>(text.size());) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        int j = i;
        while (j < static_cast<int>(text.size()) && text[j] >= '0' && text[j] <= '9')
            ++j;
        runs.push_back({i, j});
        i = j;
    }
    return runs;
}

std::string ShortDate(WORD wYear, WORD wMonth, WORD wDay)
{
    return std::string(FormatDateText(DateFromSystemTime(MakeSystemTime(wYear, wMonth, wDay))).View());
}

bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

std::string Ymd(const SYSTEMTIME& st)
{
    return std::to_string(st.wYear) + "-" + std::to_string(st.wMonth) + "-" + std::to_string(st.wDay);
}

class LocaleForm : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, kControlRect, &parent, kId));
        PumpUntilIdle();
        ASSERT_NE(control.GetButton(), nullptr) << "own drop-down mode";
        control.SetValidCharsOnly(TRUE);
        control.SetValidChars(nullptr);
        control.SetFocus();
        PumpUntilIdle();
        parent.log.Clear();
    }

    HWND Edit() const { return control.GetEditCtrl()->m_hWnd; }
    std::string Text() const { return WindowTextOf(Edit()); }

    // The control's date as its parent asks for it; a zeroed one for none.
    SYSTEMTIME Date() const
    {
        SYSTEMTIME st = {};
        if (control.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
            return SYSTEMTIME{};
        return st;
    }
    void SetDate(const SYSTEMTIME& st)
    {
        ASSERT_TRUE(control.SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
    }

    // The keys a user presses; characters the keyboard layout has no key
    // for (marks, Cyrillic) arrive as the characters a keyboard of the
    // locale would send.
    void Type(const std::string& text)
    {
        for (char c : text) {
            if (static_cast<unsigned char>(c) < 0x80)
                TypeText(std::string(1, c));
            else
                ::SendMessageA(Edit(), WM_CHAR, static_cast<unsigned char>(c), 1);
        }
        PumpUntilIdle();
    }

    HWND MonthCal() const
    {
        const auto* pCalendar = control.GetCalendarWnd();
        if (pCalendar == nullptr || pCalendar->GetMonthCal() == nullptr)
            return nullptr;
        return pCalendar->GetMonthCal()->m_hWnd;
    }

    // Clicks the day of the month on show; returns its date.
    SYSTEMTIME ClickDay(WORD wDay)
    {
        const auto ht = FindCalendarDay(MonthCal(), wDay);
        if (!ht) {
            ADD_FAILURE() << "day " << wDay << " is on show";
            return {};
        }
        POINT pt = ht->pt;
        MapWindowPoints(MonthCal(), parent.m_hWnd, &pt, 1);
        ClickAt(parent.m_hWnd, pt.x, pt.y);
        return MakeSystemTime(ht->st.wYear, ht->st.wMonth, ht->st.wDay);
    }

    RecordingParent parent;
    CTempicor control;
};

TEST_F(LocaleForm, TheRunsLocaleHasItsFormAndTheControlWritesIt)
{
    const LocaleRow* pRow = ThisLocale();
    ASSERT_NE(pRow, nullptr) << LocaleItem(LOCALE_SNAME) << " is one of this test's locales";
    EXPECT_EQ(Pattern(), pRow->pszPattern);
    EXPECT_EQ(LocaleItem(LOCALE_SDATE), pRow->pszSeparator);
    SetDate(MakeSystemTime(2008, 12, 13));
    EXPECT_EQ(Text(), pRow->pszText);
}

TEST_F(LocaleForm, TheLocalesOwnFormTypedWithTheFilterOnIsThatDate)
{
    const LocaleRow* pRow = ThisLocale();
    ASSERT_NE(pRow, nullptr);
    const std::string typed = pRow->pszText;
    SCOPED_TRACE(Pattern() + ": " + typed);
    Type(typed);
    EXPECT_EQ(Text(), typed) << "no character of the form is refused";
    EXPECT_TRUE(control.IsValidDateString());
    EXPECT_TRUE(SameDay(Date(), MakeSystemTime(2008, 12, 13))) << Ymd(Date());
    const Notification* pLast = nullptr;
    for (const Notification& n : parent.log.Entries()) {
        if (n.code == static_cast<int>(DTN_DATETIMECHANGE))
            pLast = &n;
    }
    ASSERT_NE(pLast, nullptr);
    EXPECT_TRUE(SameDay(pLast->st, MakeSystemTime(2008, 12, 13))) << Ymd(pLast->st);
}

// A day that does not exist, written in the form, is no date: the platform's
// parser would move its fields around until it found one.
TEST_F(LocaleForm, AnImpossibleDayInTheFormIsNoDate)
{
    std::string text = ShortDate(2008, 2, 28);
    const std::size_t day = text.find("28");
    ASSERT_NE(day, std::string::npos);
    text.replace(day, 2, "31");
    SCOPED_TRACE(text);
    control.SetWindowText(text.c_str());
    EXPECT_FALSE(control.IsValidDateString());
    EXPECT_TRUE(SameDay(Date(), SYSTEMTIME{}));
}

TEST_F(LocaleForm, DatesSetByTheParentReadBackAsTheSameDay)
{
    const SYSTEMTIME days[] = {MakeSystemTime(1601, 1, 1), MakeSystemTime(1949, 12, 31),
                               MakeSystemTime(1950, 1, 1), MakeSystemTime(2008, 2, 29),
                               MakeSystemTime(2049, 12, 31), MakeSystemTime(2050, 1, 1),
                               MakeSystemTime(9999, 12, 31)};
    for (const SYSTEMTIME& st : days) {
        SetDate(st);
        SCOPED_TRACE(Text());
        EXPECT_TRUE(control.IsValidDateString());
        EXPECT_TRUE(SameDay(Date(), st)) << Ymd(Date()) << " for " << Ymd(st);
    }
}

// Up and Down with the caret at each field's end, and End for the last:
// the field steps, every literal stays, and the text is the stepped date in
// the locale's form.
TEST_F(LocaleForm, UpAndDownStepEveryFieldAndKeepTheLiterals)
{
    const std::string order = FieldOrder(Pattern());
    ASSERT_EQ(order.size(), 3u) << Pattern();
    const SYSTEMTIME start = MakeSystemTime(2008, 12, 13);
    SetDate(start);
    const std::string text = Text();
    const std::vector<DigitSpan> runs = DigitRuns(text);
    ASSERT_EQ(runs.size(), 3u) << text;

    for (std::size_t field = 0; field < 3; ++field) {
        SCOPED_TRACE(text + " field " + order[field]);
        SYSTEMTIME up = start;
        if (order[field] == 'd')
            up.wDay = 14;
        else if (order[field] == 'M')
            up.wMonth = 1; // 12 wraps
        else
            up.wYear = 2009;
        const std::string upText = ShortDate(up.wYear, up.wMonth, up.wDay);

        ::SendMessageA(Edit(), EM_SETSEL, static_cast<WPARAM>(runs[field].end), runs[field].end);
        PressKey(VK_UP);
        EXPECT_EQ(Text(), upText);
        EXPECT_TRUE(SameDay(Date(), up)) << Ymd(Date());
        DWORD selStart = 0;
        DWORD selEnd = 0;
        ::SendMessageA(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
        EXPECT_EQ(static_cast<int>(selStart), runs[field].start) << "the new value is selected";

        PressKey(VK_DOWN);
        EXPECT_EQ(Text(), text);
    }

    PressKey(VK_END);
    PressKey(VK_UP);
    const SYSTEMTIME last = order[2] == 'd' ? MakeSystemTime(2008, 12, 14)
                            : order[2] == 'M' ? MakeSystemTime(2008, 1, 13)
                                              : MakeSystemTime(2009, 12, 13);
    EXPECT_EQ(Text(), ShortDate(last.wYear, last.wMonth, last.wDay)) << "End, then Up";
}

TEST_F(LocaleForm, APickedDayReadsBackAndTheCalendarOpensOnIt)
{
    SetDate(MakeSystemTime(2026, 12, 1));
    PressKey(VK_F4);
    ASSERT_NE(MonthCal(), nullptr);
    const SYSTEMTIME picked = ClickDay(20);
    EXPECT_EQ(MonthCal(), nullptr) << "a pick closes the calendar";
    EXPECT_EQ(Text(), ShortDate(picked.wYear, picked.wMonth, picked.wDay));
    EXPECT_TRUE(control.IsValidDateString()) << Text();
    EXPECT_TRUE(SameDay(Date(), picked)) << Ymd(Date());
    char szName[LOCALE_NAME_MAX_LENGTH] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SNAME, szName, sizeof szName);
    EXPECT_NE(SaveScreenshot(std::string("picked-") + szName), "");

    PressKey(VK_F4);
    ASSERT_NE(MonthCal(), nullptr);
    SYSTEMTIME shown = {};
    SendMessageA(MonthCal(), MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_TRUE(SameDay(shown, picked)) << Ymd(shown);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(MonthCal(), nullptr);
}

} // namespace
