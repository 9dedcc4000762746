// What the control writes it reads back as the same day, in every locale
// the platform lists: each locale in turn is the thread's (so its ANSI code
// page is the one the texts are converted with) and the conversions'.
#include "DateText.h"
#include "SystemTimes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<LCID> g_locales;

BOOL CALLBACK CollectLocale(LPSTR pszLocale)
{
    g_locales.push_back(static_cast<LCID>(std::strtoul(pszLocale, nullptr, 16)));
    return TRUE;
}

// The platform's own short-date text of a day (from 1601 on).
std::string PlatformText(LCID lcid, const SYSTEMTIME& st)
{
    char text[128] = "";
    GetDateFormatA(lcid, DATE_SHORTDATE, &st, nullptr, text, sizeof text);
    return text;
}

// Restores the thread's locale when the test ends, however it ends.
struct ThreadLocale
{
    ThreadLocale() : saved(GetThreadLocale()) {}
    ~ThreadLocale() { SetThreadLocale(saved); }
    LCID saved;
};

TEST(EveryLocale, FormattedDateReadsBackAsTheSameDayAndLooksAsThePlatformWritesIt)
{
    EnumSystemLocalesA(&CollectLocale, LCID_INSTALLED);
    ASSERT_GT(g_locales.size(), 100u);

    const SYSTEMTIME days[] = {
        MakeSystemTime(100, 1, 1),   MakeSystemTime(1601, 1, 1),  MakeSystemTime(1899, 12, 30),
        MakeSystemTime(1949, 12, 31), MakeSystemTime(1950, 1, 1), MakeSystemTime(2000, 2, 29),
        MakeSystemTime(2008, 12, 13), MakeSystemTime(2008, 2, 5), MakeSystemTime(2049, 12, 31),
        MakeSystemTime(2050, 1, 1),  MakeSystemTime(9999, 12, 31),
    };
    ThreadLocale restore;
    std::vector<std::string> faults;
    int checked = 0;
    for (const LCID lcid : g_locales) {
        if (!SetThreadLocale(lcid))
            continue;
        char szName[LOCALE_NAME_MAX_LENGTH] = "";
        GetLocaleInfoA(lcid, LOCALE_SNAME, szName, sizeof szName);
        char szPattern[80] = "";
        GetLocaleInfoA(lcid, LOCALE_SSHORTDATE, szPattern, sizeof szPattern);
        // A locale without an ANSI code page of its own (0): the platform's
        // ANSI formatter then writes what its ANSI pattern query cannot
        // hold, so only the reading back is compared.
        char szCodePage[8] = "";
        GetLocaleInfoA(lcid, LOCALE_IDEFAULTANSICODEPAGE, szCodePage, sizeof szCodePage);
        const bool bComparePlatform = std::strtoul(szCodePage, nullptr, 10) != 0;
        ++checked;
        for (const SYSTEMTIME& st : days) {
            const COleDateTime date = DateFromSystemTime(st);
            ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
            const std::string text(FormatDateText(date, lcid).View());
            const COleDateTime back = ParseDateText(text.c_str(), lcid);
            std::ostringstream fault;
            if (back.GetStatus() != COleDateTime::valid || back.m_dt != date.m_dt)
                fault << "reads back as " << back.m_dt << " (status " << back.GetStatus() << ")";
            else if (bComparePlatform && st.wYear >= 1601 && text != PlatformText(lcid, st))
                fault << "the platform writes \"" << PlatformText(lcid, st) << '"';
            if (!fault.str().empty()) {
                faults.push_back(std::string(szName) + " (" + szPattern + ") " + std::to_string(st.wYear) +
                                 "-" + std::to_string(st.wMonth) + "-" + std::to_string(st.wDay) +
                                 ": \"" + text + "\" " + fault.str());
            }
        }
    }
    EXPECT_GT(checked, 100);
    std::string first;
    for (std::size_t i = 0; i < faults.size() && i < 20; ++i)
        first += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << checked << " locales, the first:\n"
                                << first;
}

} // namespace
