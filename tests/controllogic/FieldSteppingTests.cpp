#include "FieldStepping.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

using namespace FieldStepping;

namespace {

constexpr bool Up = true;
constexpr bool Down = false;

// The locale settings a key press depends on.
struct Locale
{
    std::string_view pattern;
    char separator;
    std::string_view validChars;
};

constexpr Locale kUnitedStates{"M/d/yyyy", '/', ""};
constexpr Locale kGermany{"d.M.yyyy", '.', ""};
constexpr Locale kJapan{"yyyy/M/d", '/', ""};

// One key press on a text and selection, and what the edit shows after it
// when the date range clamps nothing.
struct StepCase
{
    const char* name;
    Locale locale;
    std::string_view text;
    int selStart;
    int selEnd;
    bool up;
    std::string_view newText;
    int newSelStart;
    int newSelEnd;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" [" << c.selStart << ',' << c.selEnd << ") "
        << (c.up ? "Up" : "Down") << " under " << c.locale.pattern;
}

class StepFieldTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepFieldTest, ReplacesTheFieldAndSelectsTheNewValue)
{
    const StepCase& c = GetParam();
    const StepResult result = StepField(c.text, c.selStart, c.selEnd, c.up, c.locale.validChars,
                                        c.locale.separator, c.locale.pattern);
    EXPECT_EQ(result.newText, c.newText);
    EXPECT_EQ(result.newSelStart, c.newSelStart);
    EXPECT_EQ(result.newSelEnd, c.newSelEnd);
    EXPECT_EQ(result.field.start, c.newSelStart);
    EXPECT_EQ(result.replacement, result.newText.substr(result.newSelStart,
                                                        result.newSelEnd - result.newSelStart));
}

std::string CaseName(const testing::TestParamInfo<StepCase>& info)
{
    return info.param.name;
}

constexpr Locale kUsWithValidChars{"M/d/yyyy", '/', "0123456789/-."};
constexpr Locale kUsDashOnly{"M/d/yyyy", '/', "0123456789-"};
constexpr Locale kUsDigitsOnly{"M/d/yyyy", '/', "0123456789"};

const StepCase kUnitedStatesCases[] = {
    {"MiddleDayUp", kUnitedStates, "12/05/2008", 4, 4, Up, "12/6/2008", 3, 4},
    {"CaretBeforeSeparatorStepsLeftField", kUnitedStates, "12/05/2008", 2, 2, Up, "1/05/2008", 0, 1},
    {"FirstMonthUpToMaximum", kUnitedStates, "11/05/2008", 1, 1, Up, "12/05/2008", 0, 2},
    {"CaretAfterSeparatorStepsRightField", kUnitedStates, "12/05/2008", 3, 3, Up, "12/6/2008", 3, 4},
    {"LastYearDown", kUnitedStates, "12/05/2008", 10, 10, Down, "12/05/2007", 6, 10},
    {"WholeTextSelectedStepsLastField", kUnitedStates, "12/05/2008", 0, 10, Up, "12/05/2009", 6, 10},
    {"Year9999UpWrapsTo0000", kUnitedStates, "12/05/9999", 10, 10, Up, "12/05/0000", 6, 10},
    {"Year0000DownWrapsTo9999", kUnitedStates, "12/05/0000", 10, 10, Down, "12/05/9999", 6, 10},
    {"Day31UpWrapsTo1", kUnitedStates, "12/31/2008", 4, 4, Up, "12/1/2008", 3, 4},
    {"Day1DownWrapsTo31", kUnitedStates, "12/1/2008", 4, 4, Down, "12/31/2008", 3, 5},
    {"Day45DownGivesMinimum", kUnitedStates, "12/45/2008", 4, 4, Down, "12/1/2008", 3, 4},
    {"EmptyMiddleFieldReadsTextStart", kUnitedStates, "12//2008", 3, 3, Up, "12/13/2008", 3, 5},
    {"EmptyFirstFieldReadsZero", kUnitedStates, "/05/2008", 0, 0, Up, "1/05/2008", 0, 1},
    {"MonthStepIgnoresMonthLength", kUnitedStates, "1/31/2008", 0, 0, Up, "2/31/2008", 0, 1},
    {"EmptyTextUp", kUnitedStates, "", 0, 0, Up, "0001", 0, 4},
    {"EmptyTextDown", kUnitedStates, "", 0, 0, Down, "9999", 0, 4},
    {"ValidCharsDashSeparates", kUsWithValidChars, "12-05-2008", 4, 4, Up, "12-6-2008", 3, 4},
    {"ValidCharsMixedSeparators", kUsWithValidChars, "12.05/2008", 10, 10, Down, "12.05/2007", 6, 10},
    {"LocaleSeparatorOutsideValidCharsSeparatesNothing", kUsDashOnly, "12/05/2008", 4, 4, Up, "01", 0, 2},
    {"DigitsOnlyOneFieldWrapsUp", kUsDigitsOnly, "12/05/2008", 4, 4, Up, "01", 0, 2},
    {"DigitsOnlyOneFieldUp", kUsDigitsOnly, "5", 1, 1, Up, "06", 0, 2},
    {"DigitsOnlyOneFieldWrapsDown", kUsDigitsOnly, "1", 0, 0, Down, "12", 0, 2},
};
INSTANTIATE_TEST_SUITE_P(UnitedStates, StepFieldTest, testing::ValuesIn(kUnitedStatesCases), CaseName);

// The field kind comes from the pattern's field in the same position; any
// middle field takes the pattern's second field.
const StepCase kGermanyCases[] = {
    {"FirstDayUp", kGermany, "05.12.2008", 1, 1, Up, "6.12.2008", 0, 1},
    {"Day31UpWrapsTo1", kGermany, "31.1.2008", 0, 0, Up, "1.1.2008", 0, 1},
    {"MiddleMonthUpWraps", kGermany, "05.12.2008", 4, 4, Up, "05.1.2008", 3, 4},
    {"LastYearDown", kGermany, "05.12.2008", 10, 10, Down, "05.12.2007", 6, 10},
    {"ThirdOfFourFieldsStepsAsMonth", kGermany, "1.2.12.2008", 5, 5, Up, "1.2.1.2008", 4, 5},
    {"SlashIsNoSeparator", kGermany, "05/12/2008", 4, 4, Up, "0006", 0, 4},
};
INSTANTIATE_TEST_SUITE_P(Germany, StepFieldTest, testing::ValuesIn(kGermanyCases), CaseName);

const StepCase kJapanCases[] = {
    {"FirstYearUp", kJapan, "2008/12/05", 2, 2, Up, "2009/12/05", 0, 4},
    {"CaretBeforeSeparatorYearDown", kJapan, "2008/12/05", 4, 4, Down, "2007/12/05", 0, 4},
    {"Year0000DownWraps", kJapan, "0000/12/05", 0, 0, Down, "9999/12/05", 0, 4},
    {"MiddleMonthUpWraps", kJapan, "2008/12/05", 6, 6, Up, "2008/1/05", 5, 6},
    {"LastDayUp", kJapan, "2008/12/05", 10, 10, Up, "2008/12/6", 8, 9},
    {"LastDay31UpWraps", kJapan, "2008/12/31", 10, 10, Up, "2008/12/1", 8, 9},
    {"TwoFieldTextLastStepsAsDay", kJapan, "2008/12", 7, 7, Up, "2008/13", 5, 7},
};
INSTANTIATE_TEST_SUITE_P(Japan, StepFieldTest, testing::ValuesIn(kJapanCases), CaseName);

constexpr Locale kNoPattern{"", '/', ""};
constexpr Locale kThreeLetterYear{"M/d/yyy", '/', ""};
constexpr Locale kFiveLetterYear{"M/d/yyyyy", '/', ""};
constexpr Locale kPaddedDayMonth{"dd.MM.yyyy", '.', ""};

const StepCase kPatternCases[] = {
    {"NoPatternDayStepsAsMonth", kNoPattern, "12/05/2008", 4, 4, Up, "12/06/2008", 3, 5},
    {"NoPatternMonthWraps", kNoPattern, "12/05/2008", 0, 0, Up, "01/05/2008", 0, 2},
    {"NoPatternYearAboveTwelveGivesMinimum", kNoPattern, "12/05/2008", 10, 10, Up, "12/05/01", 6, 8},
    {"ThreeLetterYearUp", kThreeLetterYear, "12/05/2008", 10, 10, Up, "12/05/2009", 6, 10},
    {"ThreeLetterYearUnpadded", kThreeLetterYear, "12/05/0042", 10, 10, Up, "12/05/43", 6, 8},
    {"ThreeLetterYear9999Wraps", kThreeLetterYear, "12/05/9999", 10, 10, Up, "12/05/0", 6, 7},
    {"ThreeLetterYear0Wraps", kThreeLetterYear, "12/05/0", 7, 7, Down, "12/05/9999", 6, 10},
    {"FiveLetterYearUp", kFiveLetterYear, "12/05/2008", 10, 10, Up, "12/05/2009", 6, 10},
    {"PaddedDay", kPaddedDayMonth, "5.1.2008", 0, 0, Up, "06.1.2008", 0, 2},
    {"PaddedMonthWraps", kPaddedDayMonth, "05.12.2008", 4, 4, Up, "05.01.2008", 3, 5},
};
INSTANTIATE_TEST_SUITE_P(Patterns, StepFieldTest, testing::ValuesIn(kPatternCases), CaseName);

// The handler casts the edit's DWORD positions; whatever arrives, the field
// lies within the text.
const StepCase kSelectionCases[] = {
    {"EndPastTextClampsToEnd", kUnitedStates, "12/05/2008", 0, 100, Up, "12/05/2009", 6, 10},
    {"NegativeCaretClampsToStart", kUnitedStates, "12/05/2008", -1, -1, Up, "1/05/2008", 0, 1},
    {"ReversedSelectionUsesLaterPosition", kUnitedStates, "12/05/2008", 7, 1, Up, "12/05/2009", 6, 10},
    {"ExtremeReversedSelection", kUnitedStates, "12/05/2008", INT_MAX, INT_MIN, Up, "12/05/2009", 6, 10},
    {"SelectionPastEmptyText", kUnitedStates, "", 5, 9, Up, "0001", 0, 4},
};
INSTANTIATE_TEST_SUITE_P(Selections, StepFieldTest, testing::ValuesIn(kSelectionCases), CaseName);

// Numbers beyond int: read as INT_MAX or INT_MIN, then stepped without
// overflow, so they land on a limit.
const StepCase kHugeNumberCases[] = {
    {"HugeMonthUp", kUnitedStates, "99999999999999999999/05/2008", 0, 0, Up, "1/05/2008", 0, 1},
    {"HugeMonthDown", kUnitedStates, "99999999999999999999/05/2008", 0, 0, Down, "1/05/2008", 0, 1},
    {"HugeNegativeMonthUp", kUnitedStates, "-99999999999999999999/05/2008", 0, 0, Up, "12/05/2008", 0, 2},
    {"HugeNegativeMonthDown", kUnitedStates, "-99999999999999999999/05/2008", 0, 0, Down, "12/05/2008", 0, 2},
    {"IntMaxDayUp", kUnitedStates, "12/2147483647/2008", 4, 4, Up, "12/1/2008", 3, 4},
    {"HugeYearUp", kUnitedStates, "12/05/99999999999999999999", 26, 26, Up, "12/05/0000", 6, 10},
};
INSTANTIATE_TEST_SUITE_P(HugeNumbers, StepFieldTest, testing::ValuesIn(kHugeNumberCases), CaseName);

TEST(BuildSeparatorSetTest, LocaleSeparatorOrValidCharsLessDigits)
{
    struct Case
    {
        std::string_view validChars;
        char localeSeparator;
        std::string_view expected;
    };
    const Case cases[] = {
        {"", '/', "/"},
        {"", '\0', ""},
        {"0123456789/-.", '/', "/-."},
        {"0123456789", '/', ""},
        {"1-2-3-", '.', "---"},
        {"a9b0c", '/', "abc"},
        {"-./", '/', "-./"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.validChars << "\" '" << c.localeSeparator << '\'');
        EXPECT_EQ(BuildSeparatorSet(c.validChars, c.localeSeparator), c.expected);
    }
}

TEST(FindFieldTest, FieldAroundSelectionEnd)
{
    struct Case
    {
        std::string_view text;
        int selectionEnd;
        std::string_view separators;
        FieldSpan expected;
    };
    using P = FieldPosition;
    const Case cases[] = {
        {"12/05/2008", 4, "/", {3, 5, 2, 5, P::Middle}},
        {"12/05/2008", 2, "/", {0, 2, -1, 2, P::First}},
        {"12/05/2008", 3, "/", {3, 5, 2, 5, P::Middle}},
        {"12/05/2008", 10, "/", {6, 10, 5, -1, P::Last}},
        {"12/05/2008", 99, "/", {6, 10, 5, -1, P::Last}},
        {"12/05/2008", -7, "/", {0, 2, -1, 2, P::First}},
        {"12/05/2008", 4, "", {0, 10, -1, -1, P::Only}},
        {"12/05/2008", 4, "-", {0, 10, -1, -1, P::Only}},
        {"", 0, "/", {0, 0, -1, -1, P::Only}},
        {"1/2/3/4", 4, "/", {4, 5, 3, 5, P::Middle}},
        {"12//2008", 3, "/", {3, 3, 2, 3, P::Middle}},
        {"/", 0, "/", {0, 0, -1, 0, P::First}},
        {"/", 1, "/", {1, 1, 0, -1, P::Last}},
        {"12-05/2008", 1, "/-", {0, 2, -1, 2, P::First}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.selectionEnd << " by \""
                                        << c.separators << '"');
        const FieldSpan span = FindField(c.text, c.selectionEnd, c.separators);
        EXPECT_EQ(span.start, c.expected.start);
        EXPECT_EQ(span.end, c.expected.end);
        EXPECT_EQ(span.prev, c.expected.prev);
        EXPECT_EQ(span.next, c.expected.next);
        EXPECT_EQ(span.position, c.expected.position);
    }
}

TEST(FindFieldPatternTest, PatternFieldInTheSamePosition)
{
    struct Case
    {
        std::string_view pattern;
        FieldPosition position;
        std::string_view separators;
        std::string_view expected;
    };
    using P = FieldPosition;
    const Case cases[] = {
        {"M/d/yyyy", P::First, "/", "M"},
        {"M/d/yyyy", P::Middle, "/", "d"},
        {"M/d/yyyy", P::Last, "/", "yyyy"},
        {"M/d/yyyy", P::Only, "/", "yyyy"},
        {"d-M.yyyy", P::Middle, "-.", "M"},
        {"d.M.yyyy", P::First, "/", ""},
        {"d.M.yyyy", P::Only, "/", ""},
        {"MMddyyyy", P::First, "/", ""},
        {"MMddyyyy", P::Middle, "/", ""},
        {"/M/d", P::First, "/", ""},
        {"/M/d", P::Middle, "/", ""},
        {"/M/d", P::Last, "/", "d"},
        {"M//yyyy", P::Middle, "/", ""},
        {"M/yyyy", P::Middle, "/", ""},
        {"M/d/", P::Last, "/", ""},
        {"", P::Middle, "/", ""},
        {"M/d/yyyy", P::Last, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.pattern << "\" position "
                                        << static_cast<int>(c.position) << " by \"" << c.separators
                                        << '"');
        EXPECT_EQ(FindFieldPattern(c.pattern, c.position, c.separators), c.expected);
    }
}

TEST(LimitsForPatternTest, DayYearOrMonthByFirstLetterAndLength)
{
    struct Case
    {
        std::string_view fieldPattern;
        FieldLimits expected;
    };
    const Case cases[] = {
        {"", {1, 12, 2}},
        {"d", {1, 31, 0}},
        {"dd", {1, 31, 2}},
        {"DD", {1, 31, 2}},
        {"ddd", {1, 31, 0}},
        {"y", {0, 9, 0}},
        {"yy", {0, 99, 2}},
        {"YYYY", {0, 9999, 4}},
        {"yyyy", {0, 9999, 4}},
        // A year of another length steps through the four-digit years but
        // is written without padding.
        {"yyy", {0, 9999, 0}},
        {"yyyyy", {0, 9999, 0}},
        {"M", {1, 12, 0}},
        {"MM", {1, 12, 2}},
        {"MMM", {1, 12, 0}},
        {"gg", {1, 12, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.fieldPattern << '"');
        const FieldLimits limits = LimitsForPattern(c.fieldPattern);
        EXPECT_EQ(limits.minimum, c.expected.minimum);
        EXPECT_EQ(limits.maximum, c.expected.maximum);
        EXPECT_EQ(limits.width, c.expected.width);
    }
}

TEST(FormatFieldValueTest, WritesWhatPrintfWrites)
{
    const int values[] = {0, 1, 5, 9, 10, 99, 100, 9999, 10000, -1, -5, -10, -999, -1000,
                          INT_MAX, INT_MIN};
    for (int width : {0, 2, 4}) {
        for (int value : values) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "%0*d", width, value);
            EXPECT_EQ(FormatFieldValue(value, width), expected) << value << " width " << width;
        }
    }
    EXPECT_EQ(FormatFieldValue(6, 0), "6");
    EXPECT_EQ(FormatFieldValue(1, 4), "0001");
    EXPECT_EQ(FormatFieldValue(-5, 4), "-005");
    EXPECT_EQ(FormatFieldValue(INT_MIN, 2), "-2147483648");
}

TEST(LeadingIntegerTest, AtoiWithClampedOverflow)
{
    struct Case
    {
        std::string_view text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"42", 42},
        {" \t\n\v\f\r42x", 42},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"12/05", 12},
        {"- 7", 0},
        {"+-7", 0},
        {"-", 0},
        {"   ", 0},
        {"abc", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
        {std::string_view("123456", 3), 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(LeadingInteger(c.text), c.expected);
    }
}

TEST(CurrentFieldValueTest, FieldOrTextStartWhenEmpty)
{
    struct Case
    {
        std::string_view text;
        int start;
        int end;
        int expected;
    };
    const Case cases[] = {
        {"12/05/2008", 3, 5, 5},
        {"12/05/2008", 6, 10, 2008},
        {"12//2008", 3, 3, 12},
        {"12/05/", 6, 6, 12},
        {"/05", 0, 0, 0},
        {"", 0, 0, 0},
        // Only the field counts, not what follows it in the text.
        {"12/05/2008", 0, 1, 1},
        // A span beyond the text is cut to it.
        {"12/05", 5, 50, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" [" << c.start << ',' << c.end << ')');
        const FieldSpan span{c.start, c.end, c.start - 1, -1, FieldPosition::Last};
        EXPECT_EQ(CurrentFieldValue(c.text, span), c.expected);
    }
}

TEST(StepValueTest, StepsAndWraps)
{
    struct Case
    {
        int value;
        bool up;
        FieldLimits limits;
        int expected;
    };
    constexpr FieldLimits day{1, 31, 0};
    constexpr FieldLimits year{0, 9999, 4};
    const Case cases[] = {
        {5, Up, day, 6},
        {5, Down, day, 4},
        {30, Up, day, 31},
        {2, Down, day, 1},
        {31, Up, day, 1},
        {1, Down, day, 31},
        {45, Up, day, 1},
        {45, Down, day, 1},
        {-5, Up, day, 31},
        {-5, Down, day, 31},
        {0, Down, year, 9999},
        {9999, Up, year, 0},
        {INT_MAX, Up, day, 1},
        {INT_MIN, Down, day, 31},
        {INT_MAX, Up, {0, INT_MAX, 0}, 0},
        {INT_MIN, Down, {INT_MIN, 0, 0}, 0},
        {INT_MAX, Down, {0, INT_MAX, 0}, INT_MAX - 1},
        {INT_MIN, Up, {INT_MIN, 0, 0}, INT_MIN + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.up ? " Up" : " Down") << " in ["
                                        << c.limits.minimum << ',' << c.limits.maximum << ']');
        EXPECT_EQ(StepValue(c.value, c.up, c.limits), c.expected);
    }
}

} // namespace
