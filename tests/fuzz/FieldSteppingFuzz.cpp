// libFuzzer target for the field-stepping functions: every function on the
// same input, with the properties the edit's key handler relies on.
//
// Input layout (short inputs read as if padded with zero bytes):
//   byte 0      bit 0 set: Up, clear: Down
//   byte 1      the locale's date separator ('\0': none)
//   bytes 2-5   selection start, little-endian
//   bytes 6-9   selection end, little-endian
//   the rest    text '\0' valid characters '\0' short-date pattern
// The three strings hold no '\0', as the edit's and the locale's C strings.
#include "FieldStepping.h"
#include "FuzzInput.h"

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
    char separator;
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
    input.separator = size > 1 ? static_cast<char>(data[1]) : '\0';
    input.selStart = ReadInt(data, size, 2);
    input.selEnd = ReadInt(data, size, 6);
    std::string_view rest;
    if (size > 10)
        rest = std::string_view(reinterpret_cast<const char*>(data) + 10, size - 10);
    input.text = NextString(rest);
    input.validChars = NextString(rest);
    input.pattern = NextString(rest);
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

void CheckSeparators(const Input& input, std::string_view separators)
{
    std::string expected;
    if (input.validChars.empty()) {
        if (input.separator != '\0')
            expected = std::string(1, input.separator);
    } else {
        for (char c : input.validChars) {
            if (!IsDigit(c))
                expected += c;
        }
    }
    FUZZ_CHECK(separators == expected);
}

void CheckSpan(std::string_view text, const FieldSpan& span, std::string_view separators)
{
    const int length = static_cast<int>(text.size());
    FUZZ_CHECK(0 <= span.start && span.start <= span.end && span.end <= length);
    FUZZ_CHECK(span.prev == span.start - 1);
    FUZZ_CHECK(span.prev < 0 || IsSeparator(text[span.prev], separators));
    if (span.next < 0)
        FUZZ_CHECK(span.end == length);
    else
        FUZZ_CHECK(span.next == span.end && IsSeparator(text[span.next], separators));
    for (int i = span.start; i < span.end; ++i)
        FUZZ_CHECK(!IsSeparator(text[i], separators));

    const bool before = span.prev >= 0;
    const bool after = span.next >= 0;
    const FieldPosition expected = before ? (after ? FieldPosition::Middle : FieldPosition::Last)
                                          : (after ? FieldPosition::First : FieldPosition::Only);
    FUZZ_CHECK(span.position == expected);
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

void CheckStepField(const Input& input, std::string_view separators)
{
    const StepResult result = StepField(input.text, input.selStart, input.selEnd, input.up,
                                        input.validChars, input.separator, input.pattern);
    const std::string_view text = input.text;
    const int length = static_cast<int>(text.size());
    const int selectionEnd =
        std::max(std::clamp(input.selStart, 0, length), std::clamp(input.selEnd, 0, length));

    const FieldSpan& field = result.field;
    CheckSpan(text, field, separators);
    const FieldSpan expectedField = FindField(text, selectionEnd, separators);
    FUZZ_CHECK(field.start == expectedField.start && field.end == expectedField.end);
    FUZZ_CHECK(field.position == expectedField.position);

    const FieldLimits limits =
        LimitsForPattern(FindFieldPattern(input.pattern, field.position, separators));
    const int value = StepValue(CurrentFieldValue(text, field), input.up, limits);
    FUZZ_CHECK(result.replacement == FormatFieldValue(value, limits.width));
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Input input = Split(data, size);

    const std::string separators = BuildSeparatorSet(input.validChars, input.separator);
    CheckSeparators(input, separators);

    for (int selectionEnd : {input.selStart, input.selEnd}) {
        const FieldSpan span = FindField(input.text, selectionEnd, separators);
        CheckSpan(input.text, span, separators);
        const int value = CurrentFieldValue(input.text, span);
        for (FieldPosition position : {FieldPosition::First, FieldPosition::Middle,
                                       FieldPosition::Last, FieldPosition::Only}) {
            const std::string_view fieldPattern = FindFieldPattern(input.pattern, position, separators);
            CheckFieldPattern(input.pattern, fieldPattern, separators);
            const FieldLimits limits = LimitsForPattern(fieldPattern);
            CheckLimits(limits);
            CheckStep(value, input.up, limits);
        }
    }
    FUZZ_CHECK(FindFieldPattern(input.pattern, FieldPosition::Only, separators) ==
          FindFieldPattern(input.pattern, FieldPosition::Last, separators));

    CheckFormat(input.selStart);
    CheckFormat(input.selEnd);
    CheckLeadingInteger(input.text);
    CheckLeadingInteger(input.validChars);
    CheckStep(input.selStart, input.up, {input.selEnd, INT_MAX, 0});
    CheckStep(input.selStart, input.up, {INT_MIN, input.selEnd, 0});

    CheckStepField(input, separators);
    return 0;
}
