#include "LocaleBuffers.h"

#include "LocaleItemCopy.h"
#include "LocaleSeams.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>

thread_local char g_szDateSeparator[8] = "/";
thread_local char g_szShortDatePattern[80] = "";

LocaleSeams& GetLocaleSeams()
{
    static LocaleSeams seams = {&::GetLocaleInfoA};
    return seams;
}

// Asks for the length first, then reads the whole item into a buffer of
// that length: a smaller buffer makes the query fail after writing part of
// the item unterminated.
std::optional<std::string> ReadLocaleText(LCID lcid, LCTYPE item)
{
    const auto pfnGetLocaleInfoA = GetLocaleSeams().m_pfnGetLocaleInfoA;
    const int length = pfnGetLocaleInfoA(lcid, item, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    if (pfnGetLocaleInfoA(lcid, item, text.data(), length) <= 0)
        return std::nullopt;
    text.resize(strnlen(text.data(), text.size()));
    return text;
}

namespace {

void ReadLocaleItem(LCTYPE item, char* buffer, std::size_t size)
{
    // A cut item would mislead: the separator and the pattern's literals
    // are matched whole, and fields are found by position.
    if (const auto text = ReadLocaleText(LOCALE_USER_DEFAULT, item))
        StoreLocaleItem(*text, buffer, size, LocaleItemFit::WholeOnly);
}

} // namespace

void ReadDateSeparator()
{
    ReadLocaleItem(LOCALE_SDATE, g_szDateSeparator, sizeof g_szDateSeparator);
}

void ReadShortDatePattern()
{
    ReadLocaleItem(LOCALE_SSHORTDATE, g_szShortDatePattern, sizeof g_szShortDatePattern);
}
