/*
 * Checks, by tables of input and expected output, how an up or down key press changes one field of
 * a date held as text. StepFieldTest runs whole presses through StepField; the plain tests after
 * it take the pieces one at a time. Their types link them: BuildSeparators returns the Separators
 * that FindField splits by, the FieldSpan found there is what CurrentFieldValue reads, and the
 * FieldLimits from LimitsForPattern bound StepValue and carry the width for FormatFieldValue. The
 * rows share no state, so their order does not matter. Positions are character offsets, and spans
 * are half-open.
 */
#include "FieldStepping.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using namespace FieldStepping;

namespace {

// Names for the bool that StepField and StepValue take, so that a row reads as a key and not as
// true or false.
constexpr bool Up = true;
constexpr bool Down = false;

// The locale settings a key press depends on.
struct Locale
{
    // The letters and length of a pattern field set the limits and padding of the matching text
    // field. The literals between them separate fields, but only while validChars is empty.
    std::string_view pattern;
    // Joins the pattern's literals as a further separator, and stands alone when the pattern has
    // none between its fields. Ignored once validChars is given.
    std::string_view separator;
    // When not empty, its characters other than digits are the whole set of separators: with
    // "0123456789-" the text "12/05/2008" is a single field.
    std::string_view validChars;
};

// Month first, day first and year first, so that each kind of field is tried at different
// positions. The empty validChars makes the separators come from the pattern.
constexpr Locale kUnitedStates{"M/d/yyyy", "/", ""};
constexpr Locale kGermany{"d.M.yyyy", ".", ""};
constexpr Locale kJapan{"yyyy/M/d", "/", ""};

// One key press on a text and selection, and what the edit shows after it
// when the date range clamps nothing.
struct StepCase
{
    // Ends up in the test's name, so it may hold only letters, digits and underscores and must be
    // unique within its table. Two tables may share a name, since the instantiation prefix
    // differs.
    const char* name;
    Locale locale;
    std::string_view text;
    // The later of the two positions picks the field, so selecting the whole text steps its last
    // field.
    int selStart;
    int selEnd;
    bool up;
    std::string_view newText;
    // The new selection covers the value just written, whose length can differ from the old one:
    // "05" at 3 to 5 becomes "6" at 3 to 4.
    int newSelStart;
    int newSelEnd;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" [" << c.selStart << ',' << c.selEnd << ") "
        << (c.up ? "Up" : "Down") << " under " << c.locale.pattern;
}

class StepFieldTest : public testing::TestWithParam<StepCase> {};

// One body serves all the StepCase tables; a new table runs only once it has its own
// INSTANTIATE_TEST_SUITE_P.
TEST_P(StepFieldTest, ReplacesTheFieldAndSelectsTheNewValue)
{
    const StepCase& c = GetParam();
    // The last three arguments are all string views, and their order is not that of the Locale
    // members. Swapping two of them would still compile.
    const StepResult result = StepField(c.text, c.selStart, c.selEnd, c.up, c.locale.validChars,
                                        c.locale.separator, c.locale.pattern);
    EXPECT_EQ(result.newText, c.newText);
    EXPECT_EQ(result.newSelStart, c.newSelStart);
    EXPECT_EQ(result.newSelEnd, c.newSelEnd);
    // The text before the field stays as it was, so the new selection must begin where the field
    // began.
    EXPECT_EQ(result.field.start, c.newSelStart);
    // The replacement has to be exactly the text now selected. A start outside newText makes
    // substr throw, which GoogleTest reports as a failure of that row.
    EXPECT_EQ(result.replacement, result.newText.substr(result.newSelStart,
                                                        result.newSelEnd - result.newSelStart));
}

std::string CaseName(const testing::TestParamInfo<StepCase>& info)
{
    return info.param.name;
}

// The same pattern under three sets of valid characters: slash, dash and dot separate, then only
// the dash, then nothing. Under the last two "12/05/2008" is one field, and no pattern field is
// found for it, so the limits 1 to 12 at width 2 apply: 12 stepped up gives "01" for the whole
// text.
constexpr Locale kUsWithValidChars{"M/d/yyyy", "/", "0123456789/-."};
constexpr Locale kUsDashOnly{"M/d/yyyy", "/", "0123456789-"};
constexpr Locale kUsDigitsOnly{"M/d/yyyy", "/", "0123456789"};

// In "12/05/2008" a caret at 4 lies in the field 3 to 5; 5 becomes 6, and the pattern's single d
// writes it without padding. A caret at 2 touches the slash from the left and still means the
// month. An empty field takes its number from the start of the text, so "12//2008" steps 12 to 13.
// An empty text counts as the pattern's last field, the year: 0 goes up to "0001" or wraps down to
// "9999". Only the field's own range counts, so "2/31/2008" is accepted.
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
// In "1.2.12.2008" the caret at 5 lies in the third field, which is a middle one and so a month:
// 12 wraps to 1. The slashes of "05/12/2008" separate nothing here, so the text is one field and
// takes the pattern's last field, yyyy. Its leading number 5 becomes 6 and is written as "0006".
INSTANTIATE_TEST_SUITE_P(Germany, StepFieldTest, testing::ValuesIn(kGermanyCases), CaseName);

// The match goes by first, middle and last, not by counting fields. In "2008/12" the 12 is last
// and therefore steps as the day, to 13, where a month would have wrapped to 1.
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

// Without a pattern each field falls back to 1 to 12 at width 2, even the year.
constexpr Locale kNoPattern{"", "/", ""};
// A year of three or five letters runs from 0 to 9999 like yyyy but is not padded: 0042 becomes
// "43", and 9999 wraps to "0".
constexpr Locale kThreeLetterYear{"M/d/yyy", "/", ""};
constexpr Locale kFiveLetterYear{"M/d/yyyyy", "/", ""};
constexpr Locale kPaddedDayMonth{"dd.MM.yyyy", ".", ""};

// In the row without a pattern 2008 becomes 2009, which is above 12 and so gives the minimum,
// written "01"; the selection shrinks from four characters to two.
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

// Locales whose separator has two characters, whose pattern ends in a
// literal, or holds marks and quoted text, as the ANSI locale query gives
// them: bg_BG's U+202F is "?" in code page 1251, its quoted "г" 0xE3;
// ar_EG's U+200F is 0xFE in code page 1256. Every literal stays in place.
constexpr Locale kCzech{"d. M. yyyy", ". ", ""};
// The dot after the last field belongs to no field, so a caret behind it still steps the day.
constexpr Locale kHungarian{"yyyy. MM. dd.", ". ", ""};
constexpr Locale kKorean{"yyyy. M. d.", ". ", ""};
constexpr Locale kCroatian{"dd. MM. yyyy.", ". ", ""};
constexpr Locale kLatvian{"d.MM.yyyy.", ".", ""};
// The quotes only mark literal text in the pattern and do not appear in the dates.
constexpr Locale kBulgarian{"d.MM.yyyy?'\xE3'.", ".", ""};
// A hex escape takes in as many hex digits as follow it. Keep a character such as a slash or a
// quote after it, or split the literal.
constexpr Locale kEgypt{"d\xFE/M\xFE/yyyy", "\xFE/", ""};
constexpr Locale kTwoDigitYear{"M/d/yy", "/", ""};
// LimitsForPattern gives a single y the range 0 to 9, in which 10 stepped up would fall back to 0.
// The row with 10 expects 11, so StepField has to allow for a year written longer than its
// pattern.
constexpr Locale kOneLetterYear{"M/d/y", "/", ""};

// A caret inside a separator of two characters belongs to the field on its right: in "13. 12.
// 2008" position 3 is between dot and space and steps the month at 4. Typed dates may leave out
// the space or the mark, so a lone dot or slash must separate as well.
const StepCase kLocaleFormCases[] = {
    {"CzechYearAtEndUp", kCzech, "20. 12. 2026", 12, 12, Up, "20. 12. 2027", 8, 12},
    {"CzechMonthUpWrapsUnpadded", kCzech, "13. 12. 2008", 5, 5, Up, "13. 1. 2008", 4, 5},
    {"CzechCaretInsideSeparatorStepsRightField", kCzech, "13. 12. 2008", 3, 3, Up, "13. 1. 2008", 4, 5},
    {"CzechDayDown", kCzech, "13. 12. 2008", 0, 0, Down, "12. 12. 2008", 0, 2},
    {"CzechPlainDotsStillSeparate", kCzech, "13.12.2008", 4, 4, Up, "13.1.2008", 3, 4},
    {"CzechEmptyMonthBetweenSeparators", kCzech, "13. . 2008", 4, 4, Up, "13. 1. 2008", 4, 5},
    {"HungarianDayBeforeTrailingDotUp", kHungarian, "2008. 12. 13.", 13, 13, Up, "2008. 12. 14.", 10, 12},
    {"HungarianYearUp", kHungarian, "2008. 12. 13.", 0, 0, Up, "2009. 12. 13.", 0, 4},
    {"HungarianPaddedMonthWraps", kHungarian, "2008. 12. 13.", 7, 7, Up, "2008. 01. 13.", 6, 8},
    {"KoreanDayAtEndDown", kKorean, "2008. 12. 13.", 13, 13, Down, "2008. 12. 12.", 10, 12},
    {"CroatianYearAtEndUp", kCroatian, "13. 12. 2008.", 13, 13, Up, "13. 12. 2009.", 8, 12},
    {"CroatianPaddedDayUp", kCroatian, "09. 12. 2008.", 1, 1, Up, "10. 12. 2008.", 0, 2},
    {"LatvianYearAtEndUp", kLatvian, "20.12.2026.", 11, 11, Up, "20.12.2027.", 6, 10},
    {"LatvianYearBeforeTrailingDotUp", kLatvian, "29.02.2008.", 10, 10, Up, "29.02.2009.", 6, 10},
    {"LatvianPaddedMonthDown", kLatvian, "29.02.2008.", 4, 4, Down, "29.01.2008.", 3, 5},
    {"BulgarianYearBeforeSuffixUp", kBulgarian, "13.12.2008?\xE3.", 13, 13, Up, "13.12.2009?\xE3.", 6, 10},
    {"BulgarianDayUp", kBulgarian, "13.12.2008?\xE3.", 0, 0, Up, "14.12.2008?\xE3.", 0, 2},
    {"EgyptMonthAfterMarkUp", kEgypt, "13\xFE/12\xFE/2008", 5, 5, Up, "13\xFE/1\xFE/2008", 4, 5},
    {"EgyptCaretBetweenMarkAndSlash", kEgypt, "13\xFE/12\xFE/2008", 3, 3, Down, "13\xFE/11\xFE/2008", 4, 6},
    {"EgyptYearAtEndDown", kEgypt, "13\xFE/12\xFE/2008", 12, 12, Down, "13\xFE/12\xFE/2007", 8, 12},
    {"EgyptTypedWithoutMarks", kEgypt, "13/12/2008", 4, 4, Up, "13/1/2008", 3, 4},
    {"TwoDigitYearUp", kTwoDigitYear, "2/28/08", 7, 7, Up, "2/28/09", 5, 7},
    {"TwoDigitYearWraps", kTwoDigitYear, "2/28/99", 7, 7, Up, "2/28/00", 5, 7},
    // A year outside the two-digit window is written whole and steps whole.
    {"TwoDigitYearWrittenWholeUp", kTwoDigitYear, "2/28/1949", 9, 9, Up, "2/28/1950", 5, 9},
    {"TwoDigitYearWrittenWholeDown", kTwoDigitYear, "2/28/2050", 9, 9, Down, "2/28/2049", 5, 9},
    {"OneLetterYearOfTwoDigitsUp", kOneLetterYear, "2/28/10", 7, 7, Up, "2/28/11", 5, 7},
    // A text that still lacks its last field gets it before the trailing dot.
    {"LatvianYearStillToComeUp", kLatvian, "20.12.", 6, 6, Up, "20.12.0021", 6, 10},
    {"HungarianDayStillToComeUp", kHungarian, "2026. 12.", 9, 9, Up, "2026. 12.01", 9, 11},
    {"HungarianWithoutSpacesDayAtEndUp", kHungarian, "2026.12.20.", 11, 11, Up, "2026.12.21.", 8, 10},
};
// A field still to come is empty and takes its number from the start of the text. "20.12." reads
// 20 and writes 21 at width 4, "0021". "2026. 12." reads 2026, and 2027 is above 31, so the day
// becomes "01".
INSTANTIATE_TEST_SUITE_P(LocaleForms, StepFieldTest, testing::ValuesIn(kLocaleFormCases), CaseName);

// The handler casts the edit's DWORD positions; whatever arrives, the field
// lies within the text.
const StepCase kSelectionCases[] = {
    {"EndPastTextClampsToEnd", kUnitedStates, "12/05/2008", 0, 100, Up, "12/05/2009", 6, 10},
    {"NegativeCaretClampsToStart", kUnitedStates, "12/05/2008", -1, -1, Up, "1/05/2008", 0, 1},
    {"ReversedSelectionUsesLaterPosition", kUnitedStates, "12/05/2008", 7, 1, Up, "12/05/2009", 6, 10},
    {"ExtremeReversedSelection", kUnitedStates, "12/05/2008", INT_MAX, INT_MIN, Up, "12/05/2009", 6, 10},
    {"SelectionPastEmptyText", kUnitedStates, "", 5, 9, Up, "0001", 0, 4},
};
// The chosen position is held between 0 and the text's length: 100 counts as 10 and picks the
// year, -1 counts as 0 and picks the month.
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
// Above the range either key gives the minimum, and below it either key gives the maximum. That is
// why a huge month ends at 1 and a huge negative one at 12 in both directions.
INSTANTIATE_TEST_SUITE_P(HugeNumbers, StepFieldTest, testing::ValuesIn(kHugeNumberCases), CaseName);

// Two sources exclude each other. Valid characters, when given, yield one literal for each
// character that is no digit, and the pattern is not counted. Otherwise the literals are those
// between the pattern's fields.
TEST(BuildSeparatorsTest, ValidCharsLessDigitsOrThePatternsLiterals)
{
    struct Case
    {
        std::string_view validChars;
        std::string_view localeSeparator;
        std::string_view pattern;
        // Each character appears once, in order of first appearance, with those of the locale
        // separator last.
        std::string_view characters;
        // One entry for each gap between pattern fields, so repeats stay: "M/d/yyyy" gives two
        // slashes.
        std::vector<std::string> literals;
        bool leading;
        bool trailing;
        // Counts runs of field letters even when nothing parts them, so "yyyyMMdd" has 3. It is 0
        // when valid characters decide.
        std::size_t fieldCount;
    };
    // In "d.MM.yyyy?'\xE3'." the tail after the year adds its characters and sets the trailing
    // flag but is no entry among the literals. The quoted 'Day ' does the same at the front, and
    // there its letters count as text, not as fields.
    const Case cases[] = {
        {"0123456789/-.", "/", "M/d/yyyy", "/-.", {"/", "-", "."}, false, false, 0},
        {"0123456789", "/", "M/d/yyyy", "", {}, false, false, 0},
        {"a9b0c", "/", "", "abc", {"a", "b", "c"}, false, false, 0},
        {"", "/", "M/d/yyyy", "/", {"/", "/"}, false, false, 3},
        {"", ". ", "d. M. yyyy", ". ", {". ", ". "}, false, false, 3},
        {"", ".", "d.MM.yyyy.", ".", {".", "."}, false, true, 3},
        {"", ".", "d.MM.yyyy?'\xE3'.", ".?\xE3", {".", "."}, false, true, 3},
        {"", "\xFE/", "d\xFE/M\xFE/yyyy", "\xFE/", {"\xFE/", "\xFE/"}, false, false, 3},
        {"", "-", "'Day 'd.M.yyyy", "Day .-", {".", "."}, true, false, 3},
        {"", "/", "", "/", {"/"}, false, false, 0},
        {"", "", "", "", {}, false, false, 0},
        {"", "/", "yyyyMMdd", "/", {"/"}, false, false, 3},
        {"", "/", "d/M", "/", {"/"}, false, false, 2},
    };
    for (const Case& c : cases) {
        // All rows share one test, so the trace tells which one failed. EXPECT instead of ASSERT
        // lets the remaining rows run.
        SCOPED_TRACE(testing::Message() << '"' << c.validChars << "\" \"" << c.localeSeparator
                                        << "\" \"" << c.pattern << '"');
        const Separators separators = BuildSeparators(c.validChars, c.localeSeparator, c.pattern);
        EXPECT_EQ(separators.characters, c.characters);
        EXPECT_EQ(separators.literals, c.literals);
        EXPECT_EQ(separators.leadingLiteral, c.leading);
        EXPECT_EQ(separators.trailingLiteral, c.trailing);
        EXPECT_EQ(separators.fieldCount, c.fieldCount);
    }
}

TEST(FindFieldTest, FieldAroundSelectionEnd)
{
    struct Case
    {
        std::string_view text;
        int selectionEnd;
        Separators separators;
        FieldSpan expected;
    };
    using P = FieldPosition;
    // Written by hand, so that a mistake in BuildSeparators cannot show up here as one in
    // FindField.
    const Separators slash{"/", {"/"}, false, false, 3};
    const Separators none{"", {}, false, false, 0};
    const Separators dash{"-", {"-"}, false, false, 0};
    const Separators slashDash{"/-", {"/", "-"}, false, false, 0};
    const Separators czech{". ", {". "}, false, false, 3};
    // The trailing flag and the count of 3 settle what a final dot means. "20.12.2026." already
    // has three fields, so position 11 goes back to the year at 6 to 10. "20.12." has two, so its
    // last dot separates, and position 6 is an empty last field.
    const Separators latvian{".", {"."}, false, true, 3};
    // A position right before a separator belongs to the field on its left, one right after it to
    // the field on its right. Empty fields count too: "/" holds an empty first field at 0 and an
    // empty last one at 1.
    const Case cases[] = {
        {"12/05/2008", 4, slash, {3, 5, P::Middle}},
        {"12/05/2008", 2, slash, {0, 2, P::First}},
        {"12/05/2008", 3, slash, {3, 5, P::Middle}},
        {"12/05/2008", 10, slash, {6, 10, P::Last}},
        {"12/05/2008", 99, slash, {6, 10, P::Last}},
        {"12/05/2008", -7, slash, {0, 2, P::First}},
        {"12/05/2008", 4, none, {0, 10, P::Only}},
        {"12/05/2008", 4, dash, {0, 10, P::Only}},
        {"", 0, slash, {0, 0, P::Only}},
        {"1/2/3/4", 4, slash, {4, 5, P::Middle}},
        {"12//2008", 3, slash, {3, 3, P::Middle}},
        {"/", 0, slash, {0, 0, P::First}},
        {"/", 1, slash, {1, 1, P::Last}},
        {"12-05/2008", 1, slashDash, {0, 2, P::First}},
        {"13. 12. 2008", 3, czech, {4, 6, P::Middle}},
        {"13. 12. 2008", 2, czech, {0, 2, P::First}},
        {"13. . 2008", 4, czech, {4, 4, P::Middle}},
        {"13. . 2008", 3, czech, {4, 4, P::Middle}},
        {"13. ", 4, czech, {4, 4, P::Last}},
        {"20.12.2026.", 11, latvian, {6, 10, P::Last}},
        {"20.12.", 6, latvian, {6, 6, P::Last}}, // the year is still to come
        {"20.12.", 5, latvian, {3, 5, P::Middle}},
        {". ", 1, czech, {2, 2, P::Last}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.selectionEnd << " by \""
                                        << c.separators.characters << '"');
        const FieldSpan span = FindField(c.text, c.selectionEnd, c.separators);
        EXPECT_EQ(span.start, c.expected.start);
        EXPECT_EQ(span.end, c.expected.end);
        EXPECT_EQ(span.position, c.expected.position);
    }
}

TEST(PictureFieldPatternTest, PictureFieldInTheSamePosition)
{
    struct Case
    {
        std::string_view pattern;
        FieldPosition position;
        std::string_view expected;
    };
    using P = FieldPosition;
    // Fields are found by their letters alone, without any separators, so "yyyyMMdd" still splits.
    // Quoted letters are skipped, Only means the last field, and a position that the pattern lacks
    // gives an empty result.
    const Case cases[] = {
        {"d. M. yyyy", P::First, "d"},
        {"d. M. yyyy", P::Middle, "M"},
        {"d. M. yyyy", P::Last, "yyyy"},
        {"yyyy. MM. dd.", P::Last, "dd"},
        {"d.MM.yyyy 'dd'.", P::Last, "yyyy"},
        {"yyyyMMdd", P::Only, "dd"},
        {"yyyy", P::Middle, ""},
        {"", P::First, ""},
        {"", P::Only, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.pattern << "\" position " << static_cast<int>(c.position));
        EXPECT_EQ(PictureFieldPattern(c.pattern, c.position), c.expected);
    }
}

TEST(FindFieldPatternTest, PatternFieldInTheSamePosition)
{
    struct Case
    {
        std::string_view pattern;
        FieldPosition position;
        // A set of single characters, not one string: with "-." both marks of "d-M.yyyy" separate.
        std::string_view separators;
        std::string_view expected;
    };
    using P = FieldPosition;
    // Unlike PictureFieldPattern this relies on the separators, so "MMddyyyy" yields nothing. Only
    // takes the text after the last separator, and Middle needs a second separator: "M/yyyy" has
    // none.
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
    // Rows give minimum, maximum and width, where width 0 means no padding. The first letter
    // decides, in either case for d and y; anything else, even an empty pattern, gets the month's
    // range.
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
    // Values on both sides of a change in length, where padding starts or stops, and both ends of
    // int.
    const int values[] = {0, 1, 5, 9, 10, 99, 100, 9999, 10000, -1, -5, -10, -999, -1000,
                          INT_MAX, INT_MIN};
    // The widths that the table for LimitsForPattern expects.
    for (int width : {0, 2, 4}) {
        for (int value : values) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "%0*d", width, value);
            EXPECT_EQ(FormatFieldValue(value, width), expected) << value << " width " << width;
        }
    }
    // Fixed texts, so that the rules do not rest on snprintf alone. The sign counts towards the
    // width: -5 at width 4 is "-005".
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
    // Leading white space and one sign are accepted, and reading stops at the first character that
    // is no digit. Where atoi would be undefined, beyond int, the nearest limit is expected. The
    // last row views three characters of a longer literal, so reading must stop at the view's end
    // and not at a terminator.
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
    // In "12/05" the span 5 to 50 is cut to 5 to 5, which is empty, so the value is the 12 at the
    // text's start.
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
        // The position is the same for all rows; the expected values depend on start and end
        // alone.
        const FieldSpan span{c.start, c.end, FieldPosition::Last};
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
    // The range is checked after the step: 45 down is 44, still above 31, and gives 1. The rows at
    // the ends of int need the wrap decided without computing INT_MAX + 1 or INT_MIN - 1, which
    // would be undefined.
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
