/*
 * Scans a pattern once from left to right, turning runs of one picture letter into fields and
 * everything else into literal text. LiteralCharacters collects its result from the parts that
 * SplitPattern returns.
 */
#include "DatePattern.h"

namespace DatePattern {

namespace {

bool IsPictureLetter(char c)
{
    return c == 'd' || c == 'M' || c == 'y' || c == 'g';
}

void AppendLiteral(std::vector<Part>& parts, std::string_view text)
{
    if (text.empty())
        return;
    // Extends the last part if it is literal, so quoted and unquoted pieces side by side become
    // one part.
    if (parts.empty() || parts.back().letter != '\0')
        parts.push_back({'\0', 0, std::string()});
    parts.back().text.append(text);
}

} // namespace

std::vector<Part> SplitPattern(std::string_view pattern)
{
    std::vector<Part> parts;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (IsPictureLetter(c)) {
            std::size_t end = i;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
            parts.push_back({c, static_cast<int>(end - i), std::string()});
            i = end;
        } else if (c == '\'' && i + 1 < pattern.size() && pattern[i + 1] == '\'') {
            // Tested before the opening quote, or the pair would be read as an empty quoted text
            // and vanish.
            AppendLiteral(parts, "'");
            i += 2;
        } else if (c == '\'') {
            // Leaves i just past the closing quote. For d 'o''clock' the space and the quoted text
            // merge into the literal " o'clock".
            std::string quoted;
            for (++i; i < pattern.size(); ++i) {
                if (pattern[i] != '\'') {
                    quoted += pattern[i];
                } else if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                    quoted += '\'';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            AppendLiteral(parts, quoted);
        } else {
            AppendLiteral(parts, std::string_view(&pattern[i], 1));
            ++i;
        }
    }
    return parts;
}

std::string LiteralCharacters(std::string_view pattern)
{
    std::string characters;
    for (const Part& part : SplitPattern(pattern)) {
        for (char c : part.text) {
            if (characters.find(c) == std::string::npos)
                characters += c;
        }
    }
    return characters;
}

} // namespace DatePattern
