// The short-date pattern taken apart, and texts read and written by the
// locale's form. Patterns as the ANSI locale query gives them: bg_BG's
// U+202F is "?" in code page 1251 and its quoted "г" 0xE3; ar_EG's U+200F
// is 0xFE in code page 1256.
#include "DatePattern.h"
#include "ShortDateForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks how a short-date pattern is split into fields and literals, which patterns count as a
// numeric form, and how that form reads and writes a day. NumericForm comes first and may give
// nothing; its result is then handed to ReadByForm or WriteByForm together with the last year of
// the two-digit window. Both must get the same window end, or a shortened year can come back in
// another century. The tests are tables of cases, and the last one also writes and rereads days
// under several windows.
constexpr int kWindowEnd = 2049; // the platform's two-digit years: 1950 to 2049

// Puts the parts into one string that a table can hold and a failure can show: "d. M" becomes
// "[d]<. >[M]". A letter of '\0' marks a literal; otherwise the letter is repeated to the field's
// length.
std::string Describe(const std::vector<DatePattern::Part>& parts)
{
    std::string text;
    for (const DatePattern::Part& part : parts) {
        if (part.letter != '\0')
            text += "[" + std::string(static_cast<std::size_t>(part.length), part.letter) + "]";
        else
            text += "<" + part.text + ">";
    }
    return text;
}

TEST(SplitPatternTest, FieldsAndLiteralsWithQuotesResolved)
{
    struct Case
    {
        std::string_view pattern;
        std::string_view parts;
        std::string_view literalCharacters;
    };
    // Two quotes in a row stand for one, inside or outside quoted text, and an unclosed quote runs
    // to the end. Quoted and plain literals that touch become one part, while a change of letter
    // starts a new field, as in "ggyyyy".
    const Case cases[] = {
        {"M/d/yyyy", "[M]</>[d]</>[yyyy]", "/"},
        {"d. M. yyyy", "[d]<. >[M]<. >[yyyy]", ". "},
        {"yyyy. MM. dd.", "[yyyy]<. >[MM]<. >[dd]<.>", ". "},
        {"d.MM.yyyy?'\xE3'.", "[d]<.>[MM]<.>[yyyy]<?\xE3.>", ".?\xE3"},
        {"d\xFE/M\xFE/yyyy", "[d]<\xFE/>[M]<\xFE/>[yyyy]", "\xFE/"},
        {"'dd 'd", "<dd >[d]", "d "},
        {"d''M", "[d]<'>[M]", "'"},
        {"'it''s' d", "<it's >[d]", "it's "},
        {"d 'open", "[d]< open>", " open"},
        {"ggyyyy", "[gg][yyyy]", ""},
        {"''", "<'>", "'"},
        {"'", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern));
        EXPECT_EQ(Describe(DatePattern::SplitPattern(c.pattern)), c.parts);
        // Each literal character is listed once, in order of first appearance: the three ". " of a
        // pattern give just ". ".
        EXPECT_EQ(DatePattern::LiteralCharacters(c.pattern), c.literalCharacters);
    }
}

TEST(NumericFormTest, OneDayMonthAndYearOfDigitsBetweenLiterals)
{
    struct Case
    {
        std::string_view pattern;
        bool numeric;
    };
    // Refused are fields with no literal between them, names (MMM, ddd), eras, a missing or
    // repeated field, and a literal that contains a digit. Literals before the first field or
    // after the last are fine.
    const Case cases[] = {
        {"M/d/yyyy", true},      {"dd.MM.yyyy", true},     {"yyyy. MM. dd.", true},
        {"d.MM.yyyy?'\xE3'.", true}, {"M/d/yy", true},     {"'Day 'd/M/y", true},
        {"yyyyMMdd", false},     {"d/MMM/yyyy", false},    {"ddd d/M/yyyy", false},
        {"gg yyyy/M/d", false},  {"d/M", false},           {"d/M/yyyy/d", false},
        {"d/d/yyyy", false},     {"d/M/yyyy '1'", false},  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumericForm(c.pattern).has_value(), c.numeric) << c.pattern;
}

TEST(ReadByFormTest, TheFormsFieldsOrNothing)
{
    struct Case
    {
        std::string_view pattern;
        std::string_view text;
        std::optional<DayFields> expected;
    };
    // Years of one or two digits go into the hundred years ending at 2049, even under yyyy: 49 is
    // 2049, 50 is 1950. Longer ones are taken as written, so 100 stays 100. Literals must match
    // exactly, without the pattern's quotes, and nothing may be left over. Day and month take at
    // most two digits and the year four.
    const Case cases[] = {
        {"M/d/yyyy", "12/13/2008", DayFields{2008, 12, 13}},
        {"M/d/yyyy", "2/31/08", DayFields{2008, 2, 31}}, // the calendar is checked by the caller
        {"M/d/yyyy", "2/13/49", DayFields{2049, 2, 13}},
        {"M/d/yyyy", "2/13/50", DayFields{1950, 2, 13}},
        {"M/d/yyyy", "1/1/100", DayFields{100, 1, 1}},
        {"M/d/yyyy", "1/1/0100", DayFields{100, 1, 1}},
        {"M/d/yy", "2/3/8", DayFields{2008, 2, 3}},
        {"M/d/yy", "2/3/1920", DayFields{1920, 2, 3}},
        {"yyyy. MM. dd.", "2008. 12. 13.", DayFields{2008, 12, 13}},
        {"d.MM.yyyy.", "29.02.2008.", DayFields{2008, 2, 29}},
        {"d.MM.yyyy?'\xE3'.", "13.12.2008?\xE3.", DayFields{2008, 12, 13}},
        {"d\xFE/M\xFE/yyyy", "13\xFE/12\xFE/2008", DayFields{2008, 12, 13}},
        // Other forms are left to the platform's parser.
        {"yyyy. MM. dd.", "2008. 12. 13", std::nullopt},
        {"d. M. yyyy", "13.12.2008", std::nullopt},
        {"d.MM.yyyy?'\xE3'.", "13.12.2008?'\xE3'.", std::nullopt},
        {"M/d/yyyy", "12/13/2008 10:00", std::nullopt},
        {"M/d/yyyy", " 12/13/2008", std::nullopt},
        {"M/d/yyyy", "123/1/2008", std::nullopt},
        {"M/d/yyyy", "12/1/20080", std::nullopt},
        {"M/d/yyyy", "12//2008", std::nullopt},
        {"M/d/yyyy", "12/-1/2008", std::nullopt},
        {"M/d/yyyy", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" by " << c.pattern);
        const auto form = NumericForm(c.pattern);
        ASSERT_TRUE(form);
        const auto day = ReadByForm(c.text, *form, kWindowEnd);
        // Stops here on a mismatch, so a day that was read has an expected one to compare with.
        ASSERT_EQ(day.has_value(), c.expected.has_value());
        if (day) {
            EXPECT_EQ(day->year, c.expected->year);
            EXPECT_EQ(day->month, c.expected->month);
            EXPECT_EQ(day->day, c.expected->day);
        }
    }
}

TEST(WriteByFormTest, WritesThePatternAndReadsBackTheSameDay)
{
    struct Case
    {
        std::string_view pattern;
        DayFields day;
        std::string_view text;
    };
    // A short year is used only if it reads back as itself. With the window ending in 2049, 1950
    // can be "50", but 1949 as "49" would return as 2049, so four digits are written.
    const Case cases[] = {
        {"M/d/yyyy", {2008, 2, 5}, "2/5/2008"},
        {"MM/dd/yyyy", {2008, 2, 5}, "02/05/2008"},
        {"M/d/yyyy", {100, 1, 1}, "1/1/0100"},
        {"d. M. yyyy", {2026, 12, 20}, "20. 12. 2026"},
        {"d.MM.yyyy?'\xE3'.", {2008, 2, 5}, "5.02.2008?\xE3."},
        {"d\xFE/M\xFE/yyyy", {2008, 12, 13}, "13\xFE/12\xFE/2008"},
        {"M/d/yy", {2008, 2, 5}, "2/5/08"},
        {"M/d/yy", {1950, 2, 5}, "2/5/50"},
        {"M/d/y", {2005, 2, 5}, "2/5/5"},
        // Two digits would read back in another century.
        {"M/d/yy", {1949, 2, 5}, "2/5/1949"},
        {"M/d/yy", {2050, 2, 5}, "2/5/2050"},
        {"M/d/yy", {100, 1, 1}, "1/1/0100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern));
        const auto form = NumericForm(c.pattern);
        ASSERT_TRUE(form);
        EXPECT_EQ(WriteByForm(*form, c.day, kWindowEnd), c.text);
    }

    const std::string_view patterns[] = {"M/d/yyyy", "dd.MM.yyyy", "yyyy. M. d.", "M/d/yy", "d/M/y",
                                         "d.MM.yyyy?'\xE3'."};
    for (std::string_view pattern : patterns) {
        const auto form = NumericForm(pattern);
        ASSERT_TRUE(form);
        // The windows are 1930 to 2029, 1950 to 2049 and 9900 to 9999. The years below include the
        // edges of the first two and their neighbours just outside; under the third, 1999 must not
        // shrink to "99", which would mean 9999.
        for (int windowEnd : {2029, 2049, 9999}) {
            for (int year : {100, 999, 1000, 1899, 1929, 1930, 1949, 1950, 1999, 2000, 2029, 2049, 2050, 9999}) {
                // 31 cannot be a month and differs from 12, so swapped fields would show.
                const DayFields day{year, 12, 31};
                const std::string text = WriteByForm(*form, day, windowEnd);
                const auto back = ReadByForm(text, *form, windowEnd);
                ASSERT_TRUE(back) << text << " by " << pattern;
                EXPECT_EQ(back->year, year) << text << " by " << pattern << " up to " << windowEnd;
                EXPECT_EQ(back->month, 12);
                EXPECT_EQ(back->day, 31);
            }
        }
    }
}

} // namespace
