#include "LocaleBuffers.h"

#include "LocaleItemCopy.h"
#include "LocaleSeams.h"

#include <windows.h>

#include <cstring>
#include <string>

thread_local char g_szDateSeparator[4] = "/";
thread_local char g_szShortDatePattern[80] = "";

LocaleSeams& GetLocaleSeams()
{
    static LocaleSeams seams = {&::GetLocaleInfoA};
    return seams;
}

namespace {

// Asks for the length first, then reads the whole item into a buffer of
// that length: a smaller buffer makes the query fail after writing part of
// the item unterminated, so the fixed buffer is never handed to it.
void ReadLocaleItem(LCTYPE item, char* buffer, std::size_t size, LocaleItemFit fit)
{
    const auto pfnGetLocaleInfoA = GetLocaleSeams().m_pfnGetLocaleInfoA;
    const int length = pfnGetLocaleInfoA(LOCALE_USER_DEFAULT, item, nullptr, 0);
    if (length <= 0)
        return;
    std::string text(static_cast<std::size_t>(length), '\0');
    if (pfnGetLocaleInfoA(LOCALE_USER_DEFAULT, item, text.data(), length) <= 0)
        return;
    text.resize(strnlen(text.data(), text.size()));
    StoreLocaleItem(text, buffer, size, fit);
}

} // namespace

void ReadDateSeparator()
{
    // Only the first character is used, so a longer separator still serves.
    ReadLocaleItem(LOCALE_SDATE, g_szDateSeparator, sizeof g_szDateSeparator,
                   LocaleItemFit::Truncate);
}

void ReadShortDatePattern()
{
    // Fields are found by position and length: a cut pattern would describe
    // fields the text does not have.
    ReadLocaleItem(LOCALE_SSHORTDATE, g_szShortDatePattern, sizeof g_szShortDatePattern,
                   LocaleItemFit::WholeOnly);
}
