/*
 * Reads and writes dates whose short-date pattern holds only numbers. NumericForm turns the
 * pattern into three fields with four literals around them, MatchForm finds a text's digit runs by
 * that form, and ReadByForm turns the runs into numbers; WriteByForm goes the other way. Reading
 * and writing need the same two-digit year limit, or a short year can come back in another
 * century.
 */
#include "ShortDateForm.h"

#include "DatePattern.h"

#include <algorithm>
#include <climits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsDigit);
}

int MaxDigits(char letter)
{
    return letter == 'y' ? 4 : 2;
}

// Two digits name the year of that ending in the hundred years up to max.
int WindowedYear(int twoDigits, int twoDigitYearMax)
{
    // With a limit of 2049, 49 gives 2049, while 50 first gives 2050 and so becomes 1950.
    const int year = twoDigitYearMax - twoDigitYearMax % 100 + twoDigits;
    return year > twoDigitYearMax ? year - 100 : year;
}

bool InWindow(int year, int twoDigitYearMax)
{
    return year <= twoDigitYearMax && year > twoDigitYearMax - 100;
}

std::string Digits(int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

} // namespace

std::optional<ShortDateForm> NumericForm(std::string_view pattern)
{
    ShortDateForm form{};
    int fields = 0;
    for (const DatePattern::Part& part : DatePattern::SplitPattern(pattern)) {
        if (part.letter == '\0') {
            if (HasDigit(part.text))
                return std::nullopt;
            // The slot is the number of fields seen so far, so slot 3 is the text after the last
            // field; slots without literal text stay empty.
            form.literals[static_cast<std::size_t>(fields)] = part.text;
            continue;
        }
        const bool numeric = part.letter == 'y' || part.length <= 2;
        if (fields == 3 || part.letter == 'g' || !numeric)
            return std::nullopt;
        form.letters[static_cast<std::size_t>(fields)] = part.letter;
        form.lengths[static_cast<std::size_t>(fields)] = part.length;
        ++fields;
    }
    // Without text between them, two neighbouring fields would read as one digit run; only the
    // outer literals may be empty.
    if (fields != 3 || form.literals[1].empty() || form.literals[2].empty())
        return std::nullopt;
    // Sorting lets the fields come in any order while still requiring each letter exactly once.
    std::array<char, 3> sorted = form.letters;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != std::array<char, 3>{'M', 'd', 'y'})
        return std::nullopt;
    return form;
}

std::optional<std::array<DigitRun, 3>> MatchForm(std::string_view text, const ShortDateForm& form)
{
    // The runs hold their positions as int.
    if (text.size() > INT_MAX)
        return std::nullopt;
    std::array<DigitRun, 3> runs{};
    std::size_t at = 0;
    for (std::size_t field = 0; field < 3; ++field) {
        // A text that ends early gives a shorter substr, which fails the comparison.
        if (text.substr(at, form.literals[field].size()) != form.literals[field])
            return std::nullopt;
        at += form.literals[field].size();
        const std::size_t start = at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        const std::size_t count = at - start;
        if (count == 0 || count > static_cast<std::size_t>(MaxDigits(form.letters[field])))
            return std::nullopt;
        runs[field] = {static_cast<int>(start), static_cast<int>(at)};
    }
    if (text.substr(at) != form.literals[3])
        return std::nullopt;
    return runs;
}

std::optional<DayFields> ReadByForm(std::string_view text, const ShortDateForm& form,
                                    int twoDigitYearMax)
{
    const auto runs = MatchForm(text, form);
    if (!runs)
        return std::nullopt;
    // MatchForm allows at most four digits, so value cannot overflow. Nothing here checks the
    // calendar: 31 February passes, and the caller must reject it.
    DayFields day{};
    for (std::size_t field = 0; field < 3; ++field) {
        const DigitRun run = (*runs)[field];
        int value = 0;
        for (int i = run.start; i < run.end; ++i)
            value = value * 10 + (text[static_cast<std::size_t>(i)] - '0');
        switch (form.letters[field]) {
        case 'd':
            day.day = value;
            break;
        case 'M':
            day.month = value;
            break;
        default:
            // The digits in the text decide, not the pattern's length: 0049 stays year 49.
            day.year = run.end - run.start <= 2 ? WindowedYear(value, twoDigitYearMax) : value;
            break;
        }
    }
    return day;
}

std::string WriteByForm(const ShortDateForm& form, const DayFields& day, int twoDigitYearMax)
{
    std::string text = form.literals[0];
    for (std::size_t field = 0; field < 3; ++field) {
        const int length = form.lengths[field];
        switch (form.letters[field]) {
        case 'd':
            text += Digits(day.day, length);
            break;
        case 'M':
            text += Digits(day.month, length);
            break;
        default:
            // A year outside the window gets four digits: with a limit of 2049, 1949 written as 49
            // would read back as 2049.
            if (length <= 2 && InWindow(day.year, twoDigitYearMax))
                text += Digits(((day.year % 100) + 100) % 100, length);
            else
                text += Digits(day.year, 4);
            break;
        }
        text += form.literals[field + 1];
    }
    return text;
}
