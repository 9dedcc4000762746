// The locale's short-date form when it is made of numbers: a day, a month
// and a year field in the pattern's order with the pattern's literal text
// around them. Reading a text by the form and writing a date in it, free of
// Win32 so both are tested and fuzzed natively.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct DayFields
{
    int year;
    int month;
    int day;
};

struct ShortDateForm
{
    std::array<std::string, 4> literals; // before the first field, between, after the last
    std::array<char, 3> letters;         // 'd', 'M' and 'y' in the pattern's order
    std::array<int, 3> lengths;          // the pattern's letters in each field
};

// Text positions [start, end) of one field's digits.
struct DigitRun
{
    int start;
    int end;
};

// The form of a pattern with exactly one day (d, dd), one month (M, MM) and
// one year field (y...), none of them names or an era, whose literals hold
// no digit and separate every two fields; none for any other pattern.
std::optional<ShortDateForm> NumericForm(std::string_view pattern);

// The three fields' digits when the text is the form's literals around
// numbers: 1 or 2 digits for a day or month, 1 to 4 for a year. None when
// the text is in another form.
std::optional<std::array<DigitRun, 3>> MatchForm(std::string_view text, const ShortDateForm& form);

// The numbers of a text in the form; a year of one or two digits lies in
// the hundred years that end with twoDigitYearMax. None when the text is in
// another form; the day is not checked against the calendar.
std::optional<DayFields> ReadByForm(std::string_view text, const ShortDateForm& form,
                                    int twoDigitYearMax);

// The day in the form: dd and MM padded to two digits, a year of up to two
// letters as two digits when ReadByForm takes them back to the same year,
// otherwise (and for yyyy) as at least four.
std::string WriteByForm(const ShortDateForm& form, const DayFields& day, int twoDigitYearMax);
