// Runs once per user locale (see tests/CMakeLists.txt): what a valid date
// looks like is learnt from the locale itself, not written down here.
#include "DateText.h"
#include "LocaleBuffers.h"
#include "SystemTimes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks the conversions between texts, SYSTEMTIME, time_t and COleDateTime against what the
// user's locale and the platform report. The main path runs from a SYSTEMTIME through
// DateFromSystemTime and FormatDateText to a text, then through ParseDateText and DateToSystemTime
// back to the same day. The fixture must fill the two global locale buffers first, because the
// round trip takes its expected field order from them. Other tests pin down the edges: day zero
// and the days before it, null and invalid dates, broken texts and values outside the range.
constexpr DATE kDec13th2008 = 39795.0;

// The status is set after the number, so a test can pair a good day number with null or invalid
// and show that the status decides, not the number.
COleDateTime MakeDate(DATE dt, COleDateTime::DateTimeStatus status = COleDateTime::valid)
{
    COleDateTime date(dt);
    date.SetStatus(status);
    return date;
}

std::string LocaleItem(LCTYPE item)
{
    // Zero-filled, so a failed query comes back as an empty string.
    char szAnswer[256] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, item, szAnswer, sizeof szAnswer);
    return szAnswer;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    // Starts with one empty part, so n separators give n + 1 parts: "13/12/2008" gives three, and
    // an empty text gives one empty part.
    std::vector<std::string> parts(1);
    for (const char ch : text) {
        if (ch == separator)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

// Leaves out weekday and time of day, so a day built by hand matches a converted one whatever
// those fields hold.
bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

class DateTextTest : public testing::Test
{
protected:
    // Runs once, before the first test of the suite. The buffers are globals and no test here
    // writes to them, so all tests see the same separator and pattern.
    static void SetUpTestSuite()
    {
        ReadDateSeparator();
        ReadShortDatePattern();
    }
};

// The LANG of the test's registration really reached the process.
TEST_F(DateTextTest, RunsInTheLocaleOfLang)
{
    const char* pszLang = std::getenv("LANG");
    if (pszLang == nullptr || std::strchr(pszLang, '_') == nullptr)
        GTEST_SKIP() << "LANG names no locale";
    // Turns the POSIX form into the Windows name: "de_DE.UTF-8" is cut at the dot to "de_DE" and
    // becomes "de-DE". A LANG such as "C" has no underscore and has already been skipped.
    std::string expected(pszLang, std::strcspn(pszLang, "."));
    expected[expected.find('_')] = '-';
    EXPECT_EQ(LocaleItem(LOCALE_SNAME), expected);
}

TEST_F(DateTextTest, LocaleBuffersHoldTheLocaleAnswers)
{
    EXPECT_EQ(std::string(g_szDateSeparator), LocaleItem(LOCALE_SDATE));
    EXPECT_EQ(std::string(g_szShortDatePattern), LocaleItem(LOCALE_SSHORTDATE));
    // Two failed queries would compare equal as empty strings above, so the pattern must also hold
    // something.
    EXPECT_NE(g_szShortDatePattern[0], '\0');
}

// What the system writes it can read back, and its fields stand where the
// pattern puts them, between separators, as the field stepping expects.
TEST_F(DateTextTest, FormattedDateFollowsThePatternAndParsesBackToTheSameDay)
{
    // Pattern and text are cut at the same character, so field i of one belongs to field i of the
    // other. This needs a pattern with exactly two separators; a trailing one would give a fourth
    // part and stop the test.
    const std::vector<std::string> patternFields = Split(g_szShortDatePattern, g_szDateSeparator[0]);
    ASSERT_EQ(patternFields.size(), 3u) << g_szShortDatePattern;

    // Includes both ends of the range (years 100 and 9999), a leap day, and the days numbered -1
    // and 0, where the sign of the day number changes.
    const SYSTEMTIME days[] = {
        MakeSystemTime(2008, 12, 13), MakeSystemTime(2008, 2, 5),  MakeSystemTime(1999, 1, 31),
        MakeSystemTime(2000, 2, 29),  MakeSystemTime(1899, 12, 29), MakeSystemTime(1899, 12, 30),
        MakeSystemTime(100, 1, 1),    MakeSystemTime(9999, 12, 31),
    };
    for (const SYSTEMTIME& st : days) {
        SCOPED_TRACE(testing::Message() << st.wYear << "-" << st.wMonth << "-" << st.wDay);
        const COleDateTime date = DateFromSystemTime(st);
        ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
        const CString text = FormatDateText(date);
        SCOPED_TRACE(text.GetString());

        const std::vector<std::string> fields = Split(text.GetString(), g_szDateSeparator[0]);
        ASSERT_EQ(fields.size(), patternFields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const char letter = patternFields[i].front();
            // Any letter but d and M counts as the year, which must be written in full: "08" would
            // read as 8, not 2008.
            const int expected = letter == 'd' ? st.wDay : letter == 'M' ? st.wMonth : st.wYear;
            EXPECT_EQ(std::atoi(fields[i].c_str()), expected) << "field " << i;
            if (letter != 'y') { // dd and MM pad with a zero
                EXPECT_GE(fields[i].size(), patternFields[i].size()) << "field " << i;
            }
        }

        const COleDateTime back = ParseDateText(text);
        ASSERT_EQ(back.GetStatus(), COleDateTime::valid);
        // These dates have no time of day, so their numbers are whole and can be compared exactly.
        EXPECT_EQ(back.m_dt, date.m_dt);
        EXPECT_TRUE(SameDay(DateToSystemTime(back), st));
    }
}

// Left to the platform, 30 December 1899 would be formatted as "" (to the
// automation formatter day 0 means "a time only") and the text would be lost.
TEST_F(DateTextTest, DayZeroFormatsAsADateLikeAnyOtherDay)
{
    const CString dayZero = FormatDateText(MakeDate(0.0));
    EXPECT_FALSE(dayZero.IsEmpty());
    EXPECT_EQ(ParseDateText(dayZero).m_dt, 0.0);
    // The whole part of each of these is 0 and the fraction is only the time of day, so -0.99 is
    // late on 30 December 1899, not a moment on the 29th.
    for (const DATE dt : {0.75, -0.5, -0.99}) {
        SCOPED_TRACE(dt);
        EXPECT_EQ(FormatDateText(MakeDate(dt)), dayZero);
    }
    // The neighbours, 29 and 31 December 1899, must differ, or a fixed text for everything near
    // zero would pass.
    EXPECT_NE(FormatDateText(MakeDate(-1.0)), dayZero);
    EXPECT_NE(FormatDateText(MakeDate(1.0)), dayZero);
}

TEST_F(DateTextTest, DateWithATimeParsesValidAndFormatsAsTheDateOnly)
{
    const CString dayText = FormatDateText(MakeDate(kDec13th2008));
    const CString withTime = dayText + " 10:30";
    const COleDateTime date = ParseDateText(withTime);
    ASSERT_EQ(date.GetStatus(), COleDateTime::valid) << withTime.GetString();
    // 10:30 is 10.5 / 24 = 0.4375 of a day, which is 7/16 and exact in binary, so equality is a
    // fair test.
    EXPECT_EQ(date.m_dt, kDec13th2008 + 0.4375);
    EXPECT_EQ(FormatDateText(date), dayText);

    // Before day 0 the time of day is the fraction, counted forwards.
    EXPECT_EQ(FormatDateText(MakeDate(-1.25)), FormatDateText(MakeDate(-1.0)));
}

// 99 fits neither a day nor a month, so "99/99/2008" fails in whatever order the locale puts its
// fields. Null and the empty text must end the same way as nonsense: invalid status, number 0.0,
// and the fixed text when formatted.
TEST_F(DateTextTest, TextsThatAreNoDateGiveInvalidWithZero)
{
    const char* const texts[] = {nullptr, "", "hello", "99/99/2008", "99:99", "12/13/2008 25:00"};
    for (const char* pszText : texts) {
        SCOPED_TRACE(pszText != nullptr ? pszText : "(null)");
        const COleDateTime date = ParseDateText(pszText);
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(date.m_dt, 0.0);
        EXPECT_EQ(FormatDateText(date), "Invalid DateTime");
    }
}

// A well-formed text for the locale, one year past the platform's range.
// Wine reports it as DISP_E_TYPEMISMATCH, not DISP_E_OVERFLOW, so it reads
// as "not a date" (0.0), not as "out of range" (-1.0).
TEST_F(DateTextTest, DatePastTheRangeIsInvalid)
{
    // Only the year is swapped in the locale's own text, so order and separators stay right
    // without knowing the pattern.
    std::string text = FormatDateText(MakeDate(2958465.0)).GetString(); // 31 December 9999
    const std::size_t year = text.find("9999");
    // Without a four-digit year in the text there is nothing to replace, and replace would throw
    // on npos.
    ASSERT_NE(year, std::string::npos) << text;
    text.replace(year, 4, "10000");

    const COleDateTime date = ParseDateText(text.c_str());
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << text;
    EXPECT_EQ(date.m_dt, 0.0);
}

// Null gives an empty text and invalid a fixed one, even though the day number beneath is good.
// 1e10 has a valid status but lies far beyond 2958465, the last day, and gets the invalid text
// too.
TEST_F(DateTextTest, FormatsNullInvalidAndUnformattableDates)
{
    EXPECT_EQ(FormatDateText(MakeDate(kDec13th2008, COleDateTime::null)), "");
    EXPECT_EQ(FormatDateText(MakeDate(kDec13th2008, COleDateTime::invalid)), "Invalid DateTime");
    EXPECT_EQ(FormatDateText(MakeDate(1e10)), "Invalid DateTime"); // valid, but no day
}

// Bytes the ANSI code page has no character for (a lone lead byte in 932,
// C1 codes in 1252), and texts far longer than any date.
TEST_F(DateTextTest, BadBytesAndHugeTextsGiveACleanInvalid)
{
    // Unlike the runs of one repeated byte, this keeps looking like the start of a date through
    // all its 100000 characters.
    std::string repeatedDates;
    while (repeatedDates.size() < 100000)
        repeatedDates += "1/1/";
    const std::string texts[] = {
        "\x81",
        "\x81\x82",
        "\x80\x81\xff",
        "12\x81/13/2008",
        "\xfe\xfe\xfe\xfe",
        std::string(100000, '1'),
        std::string(100000, '\x81'),
        repeatedDates,
    };
    for (const std::string& text : texts) {
        // Shows only the first 12 bytes, escaped, so a failure does not print the whole text.
        SCOPED_TRACE(testing::Message() << "length " << text.size() << ", starts "
                                        << testing::PrintToString(text.substr(0, 12)));
        const COleDateTime date = ParseDateText(text.c_str());
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(date.m_dt, 0.0);
    }
}

struct SystemTimeCase
{
    const char* pszName;
    SYSTEMTIME st;
    bool bValid;
};

TEST_F(DateTextTest, SystemTimeIsValidOnlyWhenItsFieldsSurviveTheConversion)
{
    // The last argument of "wrong weekday" is the weekday: 13 December 2008 was a Saturday (6),
    // yet 3 is accepted, so the weekday takes no part in the check.
    const SystemTimeCase cases[] = {
        {"13 December 2008", MakeSystemTime(2008, 12, 13), true},
        {"with a time", MakeSystemTime(2008, 12, 13, 10, 30), true},
        {"500 ms", MakeSystemTime(2008, 12, 13, 12, 0, 0, 500), true},
        {"999 ms", MakeSystemTime(2008, 12, 13, 23, 59, 59, 999), true},
        {"wrong weekday", MakeSystemTime(2008, 12, 13, 0, 0, 0, 0, 3), true},
        {"29 February 2008", MakeSystemTime(2008, 2, 29), true},
        {"30 February", MakeSystemTime(2008, 2, 30), false},
        {"29 February 2007", MakeSystemTime(2007, 2, 29), false},
        {"month 13", MakeSystemTime(2008, 13, 1), false},
        {"month 0", MakeSystemTime(2008, 0, 1), false},
        {"day 0", MakeSystemTime(2008, 1, 0), false},
        {"hour 24", MakeSystemTime(2008, 12, 13, 24), false},
        {"minute 60", MakeSystemTime(2008, 12, 13, 10, 60), false},
        {"year 0", MakeSystemTime(0, 1, 1), false}, // taken as 2000
        {"year 10000", MakeSystemTime(10000, 1, 1), false},
    };
    for (const SystemTimeCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const COleDateTime date = DateFromSystemTime(c.st);
        EXPECT_EQ(date.GetStatus(), c.bValid ? COleDateTime::valid : COleDateTime::invalid);
    }
    // Milliseconds are dropped, not refused or rounded in: half a second would add about 0.0000058
    // of a day, and the result must be exactly noon.
    EXPECT_EQ(DateFromSystemTime(MakeSystemTime(2008, 12, 13, 12, 0, 0, 500)).m_dt,
              kDec13th2008 + 0.5);
}

TEST_F(DateTextTest, DateToSystemTimeFillsTheFieldsOfAValidDate)
{
    const SYSTEMTIME st = DateToSystemTime(MakeDate(kDec13th2008 + 0.4375));
    EXPECT_EQ(st.wYear, 2008);
    EXPECT_EQ(st.wMonth, 12);
    EXPECT_EQ(st.wDay, 13);
    EXPECT_EQ(st.wDayOfWeek, 6); // a Saturday
    EXPECT_EQ(st.wHour, 10);
    EXPECT_EQ(st.wMinute, 30);
    EXPECT_EQ(st.wSecond, 0);
    EXPECT_EQ(st.wMilliseconds, 0);

    // -1.25 is day -1 plus a quarter day forwards: 29 December 1899 06:00. Plain arithmetic would
    // give 18:00 on the 28th.
    const SYSTEMTIME early = DateToSystemTime(MakeDate(-1.25));
    EXPECT_TRUE(SameDay(early, MakeSystemTime(1899, 12, 29)));
    EXPECT_EQ(early.wHour, 6);
}

TEST_F(DateTextTest, DateToSystemTimeIsAllZeroForADateThatIsNotValid)
{
    const SYSTEMTIME zero = {};
    const COleDateTime dates[] = {
        MakeDate(kDec13th2008, COleDateTime::invalid),
        MakeDate(kDec13th2008, COleDateTime::null),
        MakeDate(1e10), // valid, but past any SYSTEMTIME
    };
    for (const COleDateTime& date : dates) {
        SCOPED_TRACE(testing::Message() << "status " << date.GetStatus() << ", " << date.m_dt);
        const SYSTEMTIME st = DateToSystemTime(date);
        // SYSTEMTIME is eight 16-bit fields with no padding, so comparing bytes compares exactly
        // the fields.
        EXPECT_EQ(std::memcmp(&st, &zero, sizeof st), 0);
    }
}

TEST_F(DateTextTest, DateFromTimeGivesTheLocalDateAndTime)
{
    const __time64_t t = 1229171696; // 13 December 2008 12:34:56 UTC
    SYSTEMTIME local = {};
    const SYSTEMTIME utc = MakeSystemTime(2008, 12, 13, 12, 34, 56);
    // The expected local time comes from the platform's own time zone conversion, so the test
    // holds in any zone, even where the local day is already the 14th.
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));

    const COleDateTime date = DateFromTime(t);
    ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
    const SYSTEMTIME st = DateToSystemTime(date);
    EXPECT_TRUE(SameDay(st, local));
    EXPECT_EQ(st.wHour, local.wHour);
    EXPECT_EQ(st.wMinute, local.wMinute);
    EXPECT_EQ(st.wSecond, 56);
}

TEST_F(DateTextTest, DateFromTimeOutsideTheRunTimesRangeIsInvalid)
{
    const __time64_t times[] = {-1, 253402300800}; // before 1970; 1 January 10000
    for (const __time64_t t : times) {
        SCOPED_TRACE(t);
        EXPECT_EQ(DateFromTime(t).GetStatus(), COleDateTime::invalid);
    }
}

TEST_F(DateTextTest, OrderingComparesValidDatesOnly)
{
    const COleDateTime morning = MakeDate(kDec13th2008 + 0.25);
    const COleDateTime evening = MakeDate(kDec13th2008 + 0.75);
    EXPECT_TRUE(IsDateBefore(morning, evening));
    EXPECT_TRUE(IsDateAfter(evening, morning));
    EXPECT_FALSE(IsDateBefore(morning, morning));
    EXPECT_FALSE(IsDateAfter(morning, morning));
    // The smaller number is the later moment: 06:00 against midnight of the same 29 December 1899.
    EXPECT_TRUE(IsDateAfter(MakeDate(-1.25), MakeDate(-1.0)));

    const COleDateTime invalid = ParseDateText("hello");
    const COleDateTime null = MakeDate(0.0, COleDateTime::null);
    // Both carry the number 0.0, which is below morning and evening. Comparing numbers alone would
    // call them earlier than evening, so the first and last checks fail if the status is ignored.
    for (const COleDateTime& other : {invalid, null}) {
        EXPECT_FALSE(IsDateBefore(other, evening));
        EXPECT_FALSE(IsDateAfter(other, morning));
        EXPECT_FALSE(IsDateBefore(morning, other));
        EXPECT_FALSE(IsDateAfter(evening, other));
    }
}

} // namespace
