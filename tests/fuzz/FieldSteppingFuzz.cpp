// libFuzzer target for the field-stepping functions and the reading and
// writing of the locale's short-date form: every function on the same
// input, with the properties the edit's key handler and the date text rely
// on. Above all: a text the control writes in the locale's form keeps every
// literal of the form whatever field a step changes.
//
// Input layout (short inputs read as if padded with zero bytes):
//   byte 0      bit 0 set: Up, clear: Down; the other bits and byte 1 pick
//               the day written in the form
//   bytes 2-5   selection start, little-endian
//   bytes 6-9   selection end, little-endian
//   the rest    text '\0' valid characters '\0' short-date pattern '\0'
//               the locale's date separator
// The four strings hold no '\0', as the edit's and the locale's C strings.
#include "DatePattern.h"
#include "FieldStepping.h"
#include "FuzzInput.h"
#include "ShortDateForm.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace FieldStepping;


namespace {

struct Input
{
    bool up;
    int daySeed;
    std::string_view separator;
    int selStart;
    int selEnd;
    std::string_view text;
    std::string_view validChars;
    std::string_view pattern;
};

int ReadInt(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (offset + i < size)
            value |= static_cast<std::uint32_t>(data[offset + i]) << (8 * i);
    }
    return static_cast<int>(value);
}

std::string_view NextString(std::string_view& rest)
{
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    const std::string_view part = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return part;
}

Input Split(const std::uint8_t* data, std::size_t size)
{
    Input input{};
    input.up = size > 0 && (data[0] & 1) != 0;
    input.daySeed = (size > 0 ? data[0] >> 1 : 0) | (size > 1 ? data[1] << 7 : 0);
    input.selStart = ReadInt(data, size, 2);
    input.selEnd = ReadInt(data, size, 6);
    std::string_view rest;
    if (size > 10)
        rest = std::string_view(reinterpret_cast<const char*>(data) + 10, size - 10);
    input.text = NextString(rest);
    input.validChars = NextString(rest);
    input.pattern = NextString(rest);
    input.separator = NextString(rest);
    return input;
}

bool IsSeparator(char c, std::string_view separators)
{
    return separators.find(c) != std::string_view::npos;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void CheckSeparators(const Input& input, const Separators& separators)
{
    if (!input.validChars.empty()) {
        std::string expected;
        for (char c : input.validChars) {
            if (!IsDigit(c))
                expected += c;
        }
        FUZZ_CHECK(separators.characters == expected);
        FUZZ_CHECK(separators.literals.size() == expected.size());
        FUZZ_CHECK(!separators.leadingLiteral && !separators.trailingLiteral);
        return;
    }
    // Every character of the form's literals and of the separator separates.
    for (char c : DatePattern::LiteralCharacters(input.pattern))
        FUZZ_CHECK(IsSeparator(c, separators.characters));
    for (char c : input.separator)
        FUZZ_CHECK(IsSeparator(c, separators.characters));
    for (const std::string& literal : separators.literals) {
        for (char c : literal)
            FUZZ_CHECK(IsSeparator(c, separators.characters));
    }
}

void CheckSpan(std::string_view text, int selectionEnd, const FieldSpan& span, std::string_view separators)
{
    const int length = static_cast<int>(text.size());
    FUZZ_CHECK(0 <= span.start && span.start <= span.end && span.end <= length);
    for (int i = span.start; i < span.end; ++i)
        FUZZ_CHECK(!IsSeparator(text[i], separators));
    if (span.start < span.end) {
        FUZZ_CHECK(span.start == 0 || IsSeparator(text[span.start - 1], separators));
        FUZZ_CHECK(span.end == length || IsSeparator(text[span.end], separators));
    }
    // The caret is in the field, or only separators lie between them.
    const int caret = std::clamp(selectionEnd, 0, length);
    const int from = std::min(caret, span.end);
    const int to = std::max(caret, span.start);
    for (int i = from; i < to; ++i)
        FUZZ_CHECK(IsSeparator(text[i], separators));
}

void CheckFieldPattern(std::string_view pattern, std::string_view field, std::string_view separators)
{
    // A view into the pattern itself, or empty.
    if (!field.empty()) {
        FUZZ_CHECK(field.data() >= pattern.data());
        FUZZ_CHECK(field.data() + field.size() <= pattern.data() + pattern.size());
    }
    for (char c : field)
        FUZZ_CHECK(!IsSeparator(c, separators));
}

void CheckLimits(const FieldLimits& limits)
{
    FUZZ_CHECK(limits.minimum == 0 || limits.minimum == 1);
    FUZZ_CHECK(limits.minimum < limits.maximum);
    FUZZ_CHECK(limits.width == 0 || limits.width == 2 || limits.width == 4);
}

void CheckFormat(int value)
{
    for (int width : {0, 2, 4}) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%0*d", width, value);
        FUZZ_CHECK(FormatFieldValue(value, width) == expected);
    }
}

void CheckLeadingInteger(std::string_view text)
{
    // strtoll saturates at the long long range; clamping that to int is atoi
    // as the Windows C run time answers beyond the int range.
    const std::string copy(text);
    const long long wide = std::strtoll(copy.c_str(), nullptr, 10);
    FUZZ_CHECK(LeadingInteger(text) == static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX)));
}

void CheckStep(int value, bool up, const FieldLimits& limits)
{
    const int stepped = StepValue(value, up, limits);
    FUZZ_CHECK(limits.minimum <= stepped && stepped <= limits.maximum);
    const long long plain = static_cast<long long>(value) + (up ? 1 : -1);
    if (limits.minimum <= plain && plain <= limits.maximum)
        FUZZ_CHECK(stepped == plain);
}

void CheckStepField(const Input& input, const Separators& separators)
{
    const StepResult result = StepField(input.text, input.selStart, input.selEnd, input.up,
                                        input.validChars, input.separator, input.pattern);
    const std::string_view text = input.text;
    const int length = static_cast<int>(text.size());
    const int selectionEnd =
        std::max(std::clamp(input.selStart, 0, length), std::clamp(input.selEnd, 0, length));

    const FieldSpan& field = result.field;
    // A text in the locale's numeric form is stepped by the form's fields
    // (CheckForm); any other by its separators.
    const auto form = NumericForm(input.pattern);
    if (!input.validChars.empty() || !form || !MatchForm(text, *form))
        CheckSpan(text, selectionEnd, field, separators.characters);

    FUZZ_CHECK(!result.replacement.empty());
    for (char c : result.replacement)
        FUZZ_CHECK(IsDigit(c));
    const std::string expectedText = std::string(text.substr(0, field.start)) + result.replacement +
                                     std::string(text.substr(field.end));
    FUZZ_CHECK(result.newText == expectedText);
    FUZZ_CHECK(result.newSelStart == field.start);
    FUZZ_CHECK(result.newSelEnd - result.newSelStart == static_cast<int>(result.replacement.size()));
    FUZZ_CHECK(0 <= result.newSelStart && result.newSelEnd <= static_cast<int>(result.newText.size()));
}

// A day of the automation date's years, from the seed.
DayFields SeedDay(int seed)
{
    return {100 + seed % 9900, 1 + seed % 12, 1 + seed % 28};
}

void CheckForm(const Input& input)
{
    const auto form = NumericForm(input.pattern);
    if (!form)
        return;
    for (const std::string& literal : form->literals)
        FUZZ_CHECK(std::none_of(literal.begin(), literal.end(), IsDigit));

    // Whatever the text, a reading is a fixed point of writing.
    if (const auto read = ReadByForm(input.text, *form, 2049)) {
        if (read->day <= 99 && read->month <= 99) {
            const std::string written = WriteByForm(*form, *read, 2049);
            const auto again = ReadByForm(written, *form, 2049);
            FUZZ_CHECK(again && again->year == read->year && again->month == read->month &&
                       again->day == read->day);
        }
    }

    // The control's own text reads back, and a step in it keeps the form.
    const DayFields day = SeedDay(input.daySeed);
    for (int twoDigitYearMax : {2029, 2049}) {
        const std::string text = WriteByForm(*form, day, twoDigitYearMax);
        const auto back = ReadByForm(text, *form, twoDigitYearMax);
        FUZZ_CHECK(back && back->year == day.year && back->month == day.month && back->day == day.day);
    }
    if (std::any_of(input.separator.begin(), input.separator.end(), IsDigit))
        return;
    const std::string text = WriteByForm(*form, day, 2049);
    const auto before = MatchForm(text, *form);
    FUZZ_CHECK(before.has_value());
    const StepResult result = StepField(text, input.selStart, input.selEnd, input.up, "",
                                        input.separator, input.pattern);
    const auto after = MatchForm(result.newText, *form);
    FUZZ_CHECK(after.has_value());
    int changed = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const DigitRun a = (*before)[i];
        const DigitRun b = (*after)[i];
        if (text.substr(a.start, a.end - a.start) != result.newText.substr(b.start, b.end - b.start))
            ++changed;
    }
    FUZZ_CHECK(changed <= 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Input input = Split(data, size);

    const Separators separators = BuildSeparators(input.validChars, input.separator, input.pattern);
    CheckSeparators(input, separators);

    for (int selectionEnd : {input.selStart, input.selEnd}) {
        const FieldSpan span = FindField(input.text, selectionEnd, separators);
        CheckSpan(input.text, selectionEnd, span, separators.characters);
        const int value = CurrentFieldValue(input.text, span);
        for (FieldPosition position : {FieldPosition::First, FieldPosition::Middle,
                                       FieldPosition::Last, FieldPosition::Only}) {
            const std::string_view fieldPattern =
                FindFieldPattern(input.pattern, position, separators.characters);
            CheckFieldPattern(input.pattern, fieldPattern, separators.characters);
            const FieldLimits limits = LimitsForPattern(fieldPattern);
            CheckLimits(limits);
            CheckStep(value, input.up, limits);
            CheckLimits(LimitsForPattern(PictureFieldPattern(input.pattern, position)));
        }
    }
    FUZZ_CHECK(FindFieldPattern(input.pattern, FieldPosition::Only, separators.characters) ==
               FindFieldPattern(input.pattern, FieldPosition::Last, separators.characters));
    FUZZ_CHECK(PictureFieldPattern(input.pattern, FieldPosition::Only) ==
               PictureFieldPattern(input.pattern, FieldPosition::Last));

    CheckFormat(input.selStart);
    CheckFormat(input.selEnd);
    CheckLeadingInteger(input.text);
    CheckLeadingInteger(input.validChars);
    CheckStep(input.selStart, input.up, {input.selEnd, INT_MAX, 0});
    CheckStep(input.selStart, input.up, {INT_MIN, input.selEnd, 0});

    CheckStepField(input, separators);
    CheckForm(input);
    return 0;
}
