/*
 * Moves one field of a date text up or down by one, wrapping at the field's limits, and hands back
 * the whole new text with the field selected. StepField drives it all: it finds the field at the
 * caret, picks the piece of the short-date pattern that belongs to that field's position, takes
 * limits and width from that piece, and writes the stepped number in the old one's place. With a
 * set of valid characters, text and pattern are both cut at the same separators. Without one, the
 * locale's numeric form is tried first and separators are the fallback. Nothing is kept between
 * calls.
 */
#include "FieldStepping.h"

#include "DatePattern.h"
#include "ShortDateForm.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace FieldStepping {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// isspace in the "C" locale, as atoi skips it.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsSeparator(char c, std::string_view separators)
{
    return separators.find(c) != std::string_view::npos;
}

// Positions are ints, as the edit reports them; a longer text is treated as
// its first INT_MAX characters and so is never indexed past its end.
int Length(std::string_view text)
{
    return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

// Gives -1 when no separator follows; from may equal the length, as it does when a pattern ends
// right after its first separator.
int FirstSeparator(std::string_view text, int from, std::string_view separators)
{
    for (int i = from; i < Length(text); ++i) {
        if (IsSeparator(text[i], separators))
            return i;
    }
    return -1;
}

int LastSeparator(std::string_view text, int length, std::string_view separators)
{
    for (int i = length - 1; i >= 0; --i) {
        if (IsSeparator(text[i], separators))
            return i;
    }
    return -1;
}

// Half-open: end is one past the last character, and start == end is an empty field, a place where
// a number may still be typed.
struct Range
{
    int start;
    int end;
};

bool EndsWithLiteral(std::string_view text, const std::vector<std::string>& literals)
{
    // Empty literals are skipped because every text ends with the empty string, which would make
    // any split count as a match.
    return std::any_of(literals.begin(), literals.end(), [text](const std::string& literal) {
        return !literal.empty() && text.ends_with(literal);
    });
}

bool StartsWithLiteral(std::string_view text, const std::vector<std::string>& literals)
{
    return std::any_of(literals.begin(), literals.end(), [text](const std::string& literal) {
        return !literal.empty() && text.starts_with(literal);
    });
}

// The fields of a text in no form of its own: the runs between separators,
// and the empty fields that the separators hold.
std::vector<Range> FieldsBetweenSeparators(std::string_view text, const Separators& separators)
{
    const int length = Length(text);
    std::vector<Range> fields;
    int i = 0;
    while (i < length) {
        int j = i;
        if (!IsSeparator(text[i], separators.characters)) {
            while (j < length && !IsSeparator(text[j], separators.characters))
                ++j;
            fields.push_back({i, j});
            i = j;
            continue;
        }
        while (j < length && IsSeparator(text[j], separators.characters))
            ++j;
        // A separator at the very start has an empty field before it, unless the pattern itself
        // opens with a literal.
        if (i == 0 && !separators.leadingLiteral)
            fields.push_back({0, 0});
        const std::string_view run = text.substr(i, j - i);
        // A run of separators hides an empty field wherever one whole literal ends and another
        // begins. With the literal ".", the run in "1..2024" splits at p = 1 and gives the empty
        // field {2, 2}. A two-character literal such as ". " standing once has no such split and
        // stays one separator.
        for (int p = 1; p < j - i; ++p) {
            if (EndsWithLiteral(run.substr(0, p), separators.literals) &&
                StartsWithLiteral(run.substr(p), separators.literals))
                fields.push_back({i + p, i + p});
        }
        // After a closing separator comes an empty field, unless the pattern ends in a literal and
        // all its fields are there already. For "d.M.yyyy.", the text "1.2." still gets a third
        // field, while "1.2.2024." gets no fourth.
        if (j == length && (!separators.trailingLiteral || fields.size() < separators.fieldCount))
            fields.push_back({length, length});
        i = j;
    }
    // There is always at least one field, also for an empty text: PickField takes size() - 1 and
    // would wrap round on an empty list.
    if (fields.empty())
        fields.push_back({0, 0});
    return fields;
}

// The fields of a text in the locale's numeric form: its three numbers.
std::vector<Range> FormFields(std::string_view text, std::string_view pattern)
{
    // An empty result means that the pattern has no numeric form or the text does not match it;
    // StepField then falls back to the separators.
    const auto form = NumericForm(pattern);
    if (!form)
        return {};
    const auto runs = MatchForm(text, *form);
    if (!runs)
        return {};
    std::vector<Range> fields;
    for (const DigitRun& run : *runs)
        fields.push_back({run.start, run.end});
    return fields;
}

// Takes the first field that ends at or after the caret, so a caret just behind a number still
// belongs to it. In "12.5.2024" caret 2 picks the 12 and caret 3 the 5. A caret behind the last
// field picks the last one. The list must not be empty.
FieldSpan PickField(const std::vector<Range>& fields, int caret)
{
    std::size_t chosen = fields.size() - 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (caret <= fields[i].end) {
            chosen = i;
            break;
        }
    }
    const bool before = chosen > 0;
    const bool after = chosen + 1 < fields.size();
    FieldPosition position;
    if (before)
        position = after ? FieldPosition::Middle : FieldPosition::Last;
    else
        position = after ? FieldPosition::First : FieldPosition::Only;
    return {fields[chosen].start, fields[chosen].end, position};
}

} // namespace

Separators BuildSeparators(std::string_view validChars, std::string_view localeSeparator,
                           std::string_view pattern)
{
    Separators separators{};
    // Given valid characters decide alone: each one that is no digit separates fields, and neither
    // the pattern nor the locale's separator is looked at.
    if (!validChars.empty()) {
        for (char c : validChars) {
            if (!IsDigit(c)) {
                separators.characters += c;
                separators.literals.emplace_back(1, c);
            }
        }
        return separators;
    }
    const std::vector<DatePattern::Part> parts = DatePattern::SplitPattern(pattern);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const DatePattern::Part& part = parts[i];
        if (part.letter != '\0') {
            ++separators.fieldCount;
            continue;
        }
        // Only literals between two fields go into the list that splits runs; those at the ends
        // are just flagged, for the empty fields at the text's edges.
        if (i == 0)
            separators.leadingLiteral = true;
        else if (i + 1 == parts.size())
            separators.trailingLiteral = true;
        else
            separators.literals.push_back(part.text);
    }
    // The locale's separator stands between fields where the pattern shows
    // none (no pattern, or a single field).
    if (separators.literals.empty() && !localeSeparator.empty())
        separators.literals.emplace_back(localeSeparator);
    separators.characters = DatePattern::LiteralCharacters(pattern);
    for (char c : localeSeparator) {
        if (!IsSeparator(c, separators.characters))
            separators.characters += c;
    }
    return separators;
}

FieldSpan FindField(std::string_view text, int selectionEnd, const Separators& separators)
{
    const int caret = std::clamp(selectionEnd, 0, Length(text));
    return PickField(FieldsBetweenSeparators(text, separators), caret);
}

// Cuts the pattern at the same characters as the text: "d/M/yyyy" with "/" gives "d", "M" and
// "yyyy". Where the separators do not occur in the pattern the result is empty, which
// LimitsForPattern takes as a month.
std::string_view FindFieldPattern(std::string_view pattern, FieldPosition position,
                                  std::string_view separators)
{
    const int g = FirstSeparator(pattern, 0, separators);
    switch (position) {
    case FieldPosition::First:
        return g > 0 ? pattern.substr(0, g) : std::string_view();
    case FieldPosition::Middle: {
        if (g <= 0)
            return {};
        const int h = FirstSeparator(pattern, g + 1, separators);
        return h >= 0 ? pattern.substr(g + 1, h - (g + 1)) : std::string_view();
    }
    case FieldPosition::Last:
    case FieldPosition::Only: {
        const int r = LastSeparator(pattern, Length(pattern), separators);
        return r >= 0 ? pattern.substr(r + 1, Length(pattern) - (r + 1)) : std::string_view();
    }
    }
    return {};
}

// Counts the pattern's letter parts instead of cutting at separators, so literals at either end do
// not shift the positions: "yyyy. MM. dd." gives "yyyy", "MM" and "dd". A position the pattern
// does not have gives an empty string.
std::string PictureFieldPattern(std::string_view pattern, FieldPosition position)
{
    std::vector<std::string> fields;
    for (const DatePattern::Part& part : DatePattern::SplitPattern(pattern)) {
        if (part.letter != '\0')
            fields.emplace_back(static_cast<std::size_t>(part.length), part.letter);
    }
    std::size_t index = 0;
    switch (position) {
    case FieldPosition::First:
        index = 0;
        break;
    case FieldPosition::Middle:
        index = 1;
        break;
    case FieldPosition::Last:
    case FieldPosition::Only:
        if (fields.empty())
            return {};
        index = fields.size() - 1;
        break;
    }
    return index < fields.size() ? fields[index] : std::string();
}

// The first letter chooses the kind and the letter count the width, where 0 means no padding. A
// day runs to 31 whatever the month.
FieldLimits LimitsForPattern(std::string_view fieldPattern)
{
    const std::size_t n = fieldPattern.size();
    const char c = n > 0 ? fieldPattern[0] : '\0';
    if (c == 'd' || c == 'D')
        return {1, 31, n == 2 ? 2 : 0};
    if (c == 'y' || c == 'Y') {
        if (n == 1)
            return {0, 9, 0};
        if (n == 2)
            return {0, 99, 2};
        if (n == 4)
            return {0, 9999, 4};
        // Our choice for a year of 3 or 5+ letters: it steps through the
        // years a user expects, written without padding.
        return {0, 9999, 0};
    }
    // Month, anything else, and no pattern field at all.
    if (n == 0)
        return {1, 12, 2};
    return {1, 12, n == 2 ? 2 : 0};
}

std::string FormatFieldValue(int value, int width)
{
    // The magnitude in unsigned arithmetic: -INT_MIN does not fit an int.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    std::string digits;
    // Runs at least once, so that 0 is written as "0".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);

    const std::string sign = value < 0 ? "-" : "";
    // The sign counts towards the width: -5 in width 4 becomes "-005". A number wider than the
    // field is written whole.
    const int padding = width - static_cast<int>(sign.size() + digits.size());
    return sign + std::string(std::max(padding, 0), '0') + digits;
}

// Reads as atoi does: leading space, one sign, then digits up to the first other character; 0 when
// there are none.
int LeadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude that stops growing past INT_MAX + 1, so the
    // sum cannot overflow however many digits follow.
    const std::int64_t limit = static_cast<std::int64_t>(INT_MAX) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), limit);

    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int CurrentFieldValue(std::string_view text, const FieldSpan& field)
{
    const int end = std::clamp(field.end, 0, Length(text));
    const int start = std::clamp(field.start, 0, end);
    // An empty field has no number of its own, so the text from its beginning up to the field is
    // read instead: the empty middle of "5..2024" counts as 5 and steps Up to 6.
    if (start < end)
        return LeadingInteger(text.substr(start, end - start));
    return LeadingInteger(text.substr(0, end));
}

// Wraps instead of stopping: a month goes from 12 Up to 1 and from 1 Down to 12. A typed value
// beyond the maximum, such as 45 for a day, becomes the minimum in either direction. The sum is
// 64-bit because the value may be INT_MAX.
int StepValue(int value, bool up, const FieldLimits& limits)
{
    const std::int64_t stepped = static_cast<std::int64_t>(value) + (up ? 1 : -1);
    if (stepped < limits.minimum)
        return limits.maximum;
    if (stepped > limits.maximum)
        return limits.minimum;
    return static_cast<int>(stepped);
}

StepResult StepField(std::string_view text, int selStart, int selEnd, bool up,
                     std::string_view validChars, std::string_view localeSeparator,
                     std::string_view shortDatePattern)
{
    const int length = Length(text);
    // The larger end counts as the caret, so it does not matter in which order the two ends are
    // given.
    const int selectionEnd = std::max(std::clamp(selStart, 0, length), std::clamp(selEnd, 0, length));

    const Separators separators = BuildSeparators(validChars, localeSeparator, shortDatePattern);
    FieldSpan field{};
    std::string fieldPattern;
    if (validChars.empty()) {
        const std::vector<Range> formFields = FormFields(text, shortDatePattern);
        field = formFields.empty() ? FindField(text, selectionEnd, separators)
                                   : PickField(formFields, selectionEnd);
        fieldPattern = PictureFieldPattern(shortDatePattern, field.position);
        // A short year's field written with more digits than its letters (the
        // form writes a year outside the two-digit window whole, and y's
        // years from 10 on with two) steps as the year it shows: 1949 Up is
        // 1950, not 00.
        if (fieldPattern.starts_with('y') && fieldPattern.size() <= 2) {
            // With a single digit the pattern stays: under "y", 9 Up wraps to 0, while 10 is
            // treated as "yy" and goes to 11.
            const int digits = field.end - field.start;
            if (digits > 2)
                fieldPattern = "yyyy";
            else if (digits == 2)
                fieldPattern = "yy";
        }
    } else {
        field = FindField(text, selectionEnd, separators);
        fieldPattern = FindFieldPattern(shortDatePattern, field.position, separators.characters);
    }
    const FieldLimits limits = LimitsForPattern(fieldPattern);
    // With "dd.MM.yyyy", "31.12.2024" and the caret at 2, the field is {0, 2} with limits 1 to 31
    // and width 2. 31 Up passes the maximum, becomes 1 and is written "01", giving "01.12.2024".
    // Nothing carries into the month.
    std::string replacement =
        FormatFieldValue(StepValue(CurrentFieldValue(text, field), up, limits), limits.width);

    std::string newText;
    newText.append(text.substr(0, field.start));
    newText.append(replacement);
    newText.append(text.substr(field.end));

    // Measured from the replacement, as its length may differ from the field's (9 to 10). The
    // selection ends where the new number does, so the next step finds the same field again.
    const int newSelEnd = field.start + static_cast<int>(replacement.size());
    return {field, std::move(replacement), std::move(newText), field.start, newSelEnd};
}

} // namespace FieldStepping
