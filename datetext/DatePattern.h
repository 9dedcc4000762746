// A short-date pattern taken apart as the platform's date formatter reads
// it: picture fields (runs of d, M, y or g) and the literal text between
// them, with the quoting resolved. Kept free of Win32 so it is tested and
// fuzzed natively.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace DatePattern {

struct Part
{
    char letter;      // the field's picture letter; '\0' for literal text
    int length;       // letters in the field; 0 for literal text
    std::string text; // the literal text as it appears in a formatted date
};

// Fields and literal texts in pattern order; a literal part is never empty
// and never follows another. Text in single quotes is literal, and '' stands for one quote
// inside or outside quotes; an unclosed quote runs to the end.
std::vector<Part> SplitPattern(std::string_view pattern);

// Every character of the pattern's literal texts, each once, in the order
// they first appear: what a date in the pattern's form is made of besides
// its digits.
std::string LiteralCharacters(std::string_view pattern);

} // namespace DatePattern
