// COleDateTime under the en_US user locale (the test sets LANG): parsing,
// formatting, SYSTEMTIME round trips and the status each one leaves.
#include "OleDateTime.h"

#include <oleauto.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// Checks how a date object turns text, SYSTEMTIME records and time_t values into a DATE and back,
// and which status it ends up with. A DATE counts days, with the time of day as the fraction, so
// 39795.0 is midnight on 13 December 2008 and adding 0.75 makes it 18:00. The tests share this day
// as their reference and most run a table of cases through one loop. Status and value are checked
// separately, because a date can have valid status and still be too large to convert.
constexpr DATE k13Dec2008 = 39795.0;

// Turns the status into text so that a failed comparison prints a readable name instead of a
// number. A value outside the three cases gives "?".
const char* StatusName(COleDateTime::DateTimeStatus status)
{
    switch (status) {
    case COleDateTime::valid:
        return "valid";
    case COleDateTime::invalid:
        return "invalid";
    case COleDateTime::null:
        return "null";
    }
    return "?";
}

TEST(COleDateTime, ParseDateTime)
{
    // 6:00 PM is 18/24 of a day, hence the 0.75. With VAR_DATEVALUEONLY the same text must lose
    // that fraction and give 39795.0.
    const struct {
        const char* text;
        DWORD flags;
        bool ok;
        COleDateTime::DateTimeStatus status;
        // Compared in failing rows too: a failed parse has to store 0.0, not merely report false.
        DATE dt;
    } cases[] = {
        {"12/13/2008", 0, true, COleDateTime::valid, k13Dec2008},
        {"12/13/2008 6:00 PM", 0, true, COleDateTime::valid, k13Dec2008 + 0.75},
        {"12/13/2008 6:00 PM", VAR_DATEVALUEONLY, true, COleDateTime::valid, k13Dec2008},
        {"hello", 0, false, COleDateTime::invalid, 0.0},
        {"", 0, false, COleDateTime::invalid, 0.0},
        {nullptr, 0, false, COleDateTime::invalid, 0.0},
        {"12/31/9999", 0, true, COleDateTime::valid, 2958465.0}, // the last date there is
        // Past year 9999 the platform answers "no date" (DISP_E_TYPEMISMATCH),
        // not an overflow, so the -1.0 of an unholdable date does not come.
        {"1/1/10000", 0, false, COleDateTime::invalid, 0.0},
        {"2/30/2008", 0, false, COleDateTime::invalid, 0.0},
    };
    for (const auto& c : cases) {
        // A std::string must not be built from a null pointer, so the null row gets a printable
        // label.
        const std::string what = c.text != nullptr ? c.text : "(null)";
        COleDateTime date(1234.5); // what a failed parse must not leave behind
        EXPECT_EQ(date.ParseDateTime(c.text, c.flags), c.ok) << what;
        EXPECT_STREQ(StatusName(date.GetStatus()), StatusName(c.status)) << what;
        EXPECT_DOUBLE_EQ(date.m_dt, c.dt) << what;
    }
}

TEST(COleDateTime, Format)
{
    COleDateTime date(k13Dec2008 + 0.75);
    // Built from a good date, as is the null one below, so the expected text can only come from
    // the status set afterwards.
    COleDateTime invalid(k13Dec2008);
    invalid.SetStatus(COleDateTime::invalid);
    COleDateTime null(k13Dec2008);
    null.SetStatus(COleDateTime::null);
    const COleDateTime unformattable(1e10); // valid status, far outside the platform's dates

    const struct {
        const char* what;
        // A reference to one of the locals above, which therefore have to outlive the table.
        const COleDateTime& date;
        DWORD flags;
        const char* expected;
    } cases[] = {
        {"date only", date, VAR_DATEVALUEONLY, "12/13/2008"},
        {"date and time", date, 0, "12/13/2008 6:00:00 PM"},
        {"time only", date, VAR_TIMEVALUEONLY, "6:00:00 PM"},
        {"invalid", invalid, VAR_DATEVALUEONLY, "Invalid DateTime"},
        {"null", null, VAR_DATEVALUEONLY, ""},
        {"not formattable", unformattable, VAR_DATEVALUEONLY, "Invalid DateTime"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.date.Format(c.flags), c.expected) << c.what;
}

TEST(COleDateTime, FromSystemTime)
{
    // wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds
    const struct {
        const char* what;
        // The day of the week comes third, before the day: {2008, 12, 6, 13, 18, ...} is Saturday
        // the 13th at 18:00. A wrong weekday must not affect the result.
        SYSTEMTIME st;
        COleDateTime::DateTimeStatus status;
        // 29 February 2008 lies 288 days before 13 December, so its row expects 39795 - 288 =
        // 39507.
        DATE dt; // when valid
    } cases[] = {
        {"plain date", {2008, 12, 6, 13, 0, 0, 0, 0}, COleDateTime::valid, k13Dec2008},
        {"with time", {2008, 12, 6, 13, 18, 0, 0, 0}, COleDateTime::valid, k13Dec2008 + 0.75},
        {"milliseconds are ignored", {2008, 12, 6, 13, 0, 0, 0, 500}, COleDateTime::valid, k13Dec2008},
        {"wrong day of the week", {2008, 12, 1, 13, 0, 0, 0, 0}, COleDateTime::valid, k13Dec2008},
        {"30 February", {2008, 2, 0, 30, 0, 0, 0, 0}, COleDateTime::invalid, 0},
        {"29 February, leap year", {2008, 2, 5, 29, 0, 0, 0, 0}, COleDateTime::valid, 39507.0},
        {"29 February, no leap year", {2009, 2, 0, 29, 0, 0, 0, 0}, COleDateTime::invalid, 0},
        {"month 13", {2008, 13, 0, 1, 0, 0, 0, 0}, COleDateTime::invalid, 0},
        {"month 0", {2008, 0, 0, 1, 0, 0, 0, 0}, COleDateTime::invalid, 0},
        {"day 0", {2008, 12, 0, 0, 0, 0, 0, 0}, COleDateTime::invalid, 0},
        {"hour 24", {2008, 12, 6, 13, 24, 0, 0, 0}, COleDateTime::invalid, 0},
        {"minute 60", {2008, 12, 6, 13, 0, 60, 0, 0}, COleDateTime::invalid, 0},
    };
    for (const auto& c : cases) {
        const COleDateTime date(c.st);
        EXPECT_STREQ(StatusName(date.GetStatus()), StatusName(c.status)) << c.what;
        // In the invalid rows dt is only a filler, so the value is not compared there.
        if (c.status == COleDateTime::valid) {
            EXPECT_DOUBLE_EQ(date.m_dt, c.dt) << c.what;
        }
    }
}

TEST(COleDateTime, GetAsSystemTime)
{
    SYSTEMTIME st = {};
    // The conversion has to succeed before the fields are worth reading. The fraction 0.75 must
    // come back as hour 18, minute 0.
    ASSERT_TRUE(COleDateTime(k13Dec2008 + 0.75).GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2008);
    EXPECT_EQ(st.wMonth, 12);
    EXPECT_EQ(st.wDay, 13);
    EXPECT_EQ(st.wDayOfWeek, 6); // a Saturday
    EXPECT_EQ(st.wHour, 18);
    EXPECT_EQ(st.wMinute, 0);

    // Anything but a valid date leaves the record alone.
    COleDateTime invalid(k13Dec2008);
    invalid.SetStatus(COleDateTime::invalid);
    COleDateTime null(k13Dec2008);
    null.SetStatus(COleDateTime::null);
    // The third date has valid status but is too large to convert, so refusal cannot depend on the
    // status alone.
    for (const COleDateTime& date : {invalid, null, COleDateTime(1e10)}) {
        // Non-zero values that differ per field make a write or a clearing visible; the first and
        // last fields are checked.
        SYSTEMTIME untouched = {1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_FALSE(date.GetAsSystemTime(untouched)) << StatusName(date.GetStatus());
        EXPECT_EQ(untouched.wYear, 1);
        EXPECT_EQ(untouched.wMilliseconds, 8);
    }
}

TEST(COleDateTime, FromTimeValue)
{
    // Local time: whatever the zone, one day later is one day more.
    const __time64_t t = 1229169600; // 13 December 2008, 12:00 UTC
    const COleDateTime noon(t);
    const COleDateTime nextDay(t + 24 * 60 * 60);
    ASSERT_EQ(noon.GetStatus(), COleDateTime::valid);
    ASSERT_EQ(nextDay.GetStatus(), COleDateTime::valid);
    // The tolerance is a fraction of a day: 1e-9 is about 0.09 milliseconds.
    EXPECT_NEAR(nextDay.m_dt - noon.m_dt, 1.0, 1e-9);
    // Local time shifts the value by the zone offset, which stays below one day; +14 hours, for
    // example, is about 0.58.
    EXPECT_NEAR(noon.m_dt, k13Dec2008 + 0.5, 1.0); // within the time zones

    // 2^50 seconds is more than 35 million years, far past the last representable date of 31
    // December 9999.
    EXPECT_EQ(COleDateTime(static_cast<__time64_t>(1) << 50).GetStatus(), COleDateTime::invalid);
}

} // namespace
