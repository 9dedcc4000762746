// Arrow-key stepping of the date field under the caret, worked out on the
// edit's text alone: which characters separate fields, which field holds the
// caret, what kind of field the short-date pattern has in that position, and
// the field's next value. No window is involved; the edit's key handler
// sends the selection and replacement messages from these results.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace FieldStepping {

// Where a field stands among the fields of its text.
enum class FieldPosition
{
    First,  // more fields after it, none before
    Middle, // fields on both sides
    Last,   // fields before it, none after
    Only    // the text's one field
};

// The field under the caret: text positions [start, end), empty where the
// text has separators and no number between them. The text up to end is
// the "left" part from which an empty field takes its value.
struct FieldSpan
{
    int start;
    int end;
    FieldPosition position;
};

// What separates the fields of a text. Each character of `characters` ends
// a field; a run of them holds an empty field where it splits into two
// whole `literals`, at the text's start unless the locale's form has literal
// text there, and at its end unless the form has literal text there and the
// text already has the form's `fieldCount` fields ("20.12." in d.MM.yyyy.
// still lacks its year).
struct Separators
{
    std::string characters;
    std::vector<std::string> literals;
    bool leadingLiteral;
    bool trailingLiteral;
    std::size_t fieldCount; // the pattern's picture fields; 0 with valid characters set
};

// Limits of a field and the zero-padded width its value is written with:
// 0, 2 or 4 for printf's "%0d", "%02d" and "%04d".
struct FieldLimits
{
    int minimum;
    int maximum;
    int width;
};

// One step: select `field` in the old text, replace it with `replacement`.
// The text then reads `newText`; unless the date range pulls the date back,
// [newSelStart, newSelEnd) (the replacement) is the selection to restore.
struct StepResult
{
    FieldSpan field;
    std::string replacement;
    std::string newText;
    int newSelStart;
    int newSelEnd;
};

// With valid characters set, each of them less the digits separates fields
// on its own. Otherwise the locale's form does: the pattern's literal texts
// (a separator of several characters, direction marks, quoted text, a
// trailing dot) and the locale's date separator ("" for none).
Separators BuildSeparators(std::string_view validChars, std::string_view localeSeparator,
                           std::string_view pattern);

// The field holding selectionEnd (clamped into [0, text length]): the one
// the caret touches, a caret right before a separator belonging to the
// field on its left; inside separators, the next field, or the last one.
FieldSpan FindField(std::string_view text, int selectionEnd, const Separators& separators);

// With valid characters set: the pattern's field for a field in this
// position, the pattern cut at the separator characters: the first field,
// the second for any middle field, the last for last and only. A view into
// pattern; empty when the pattern has no such field.
std::string_view FindFieldPattern(std::string_view pattern, FieldPosition position,
                                  std::string_view separators);

// Otherwise: the pattern's picture field (d, MM, yyyy...) in this position
// among its fields, taken as above; empty when it has none there.
std::string PictureFieldPattern(std::string_view pattern, FieldPosition position);

// Day (d, D), year (y, Y) or anything else, which steps like a month. An
// empty pattern field gives the month's limits.
FieldLimits LimitsForPattern(std::string_view fieldPattern);

// The value as printf's "%0<width>d" writes it: at least width characters,
// zeros between the sign and the digits.
std::string FormatFieldValue(int value, int width);

// The C run time's atoi: leading white space, an optional sign, the digits
// up to the first non-digit; 0 when there are none. A value beyond the int
// range gives INT_MAX or INT_MIN, as the Windows C run time answers.
int LeadingInteger(std::string_view text);

// The field's number; an empty field reads the number at the start of the
// text (the leading integer of the text up to the field's end).
int CurrentFieldValue(std::string_view text, const FieldSpan& field);

// value + 1 or value - 1, then wrapped: below the minimum gives the maximum,
// above the maximum the minimum. Computed without overflow, so INT_MAX
// stepped up is above any maximum and gives the minimum.
int StepValue(int value, bool up, const FieldLimits& limits);

// All of the above for one key press. The selection is clamped into
// [0, text length] and put in order first; the field is the one holding the
// selection's end. A text in the locale's own form (ShortDateForm) has
// exactly its three fields, and a step leaves its literals as they are.
StepResult StepField(std::string_view text, int selStart, int selEnd, bool up,
                     std::string_view validChars, std::string_view localeSeparator,
                     std::string_view shortDatePattern);

} // namespace FieldStepping
