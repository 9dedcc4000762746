#include "LocaleBuffers.h"
#include "LocaleSeams.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A locale whose answers the test chooses. It behaves as the platform does
// when the buffer is too small: it writes what fits, unterminated, and
// fails with ERROR_INSUFFICIENT_BUFFER.
struct FakeLocale
{
    std::string strLengthItem; // what the length query (cchData 0) measures
    std::string strReadItem;   // what the read then delivers
    bool bLengthFails;
    bool bReadFails;
    int nCalls;
    bool bOverfillAllowed; // a read was handed more room than the buffer it wrote into
};
FakeLocale g_fake;

// True when cchData characters from pBuffer start inside buffer but run
// past its end.
bool RunsPast(LPSTR pBuffer, int cchData, const char* buffer, std::size_t size)
{
    if (pBuffer < buffer || pBuffer >= buffer + size)
        return false;
    const auto offset = static_cast<std::size_t>(pBuffer - buffer);
    return offset + static_cast<std::size_t>(cchData) > size;
}

int WINAPI FakeGetLocaleInfoA(LCID, LCTYPE, LPSTR pBuffer, int cchData)
{
    ++g_fake.nCalls;
    if (cchData == 0)
        return g_fake.bLengthFails ? 0 : static_cast<int>(g_fake.strLengthItem.size() + 1);
    if (RunsPast(pBuffer, cchData, g_szDateSeparator, sizeof g_szDateSeparator) ||
        RunsPast(pBuffer, cchData, g_szShortDatePattern, sizeof g_szShortDatePattern)) {
        g_fake.bOverfillAllowed = true;
        return 0; // the write that would have run past the buffer is skipped
    }
    if (g_fake.bReadFails)
        return 0;
    const int needed = static_cast<int>(g_fake.strReadItem.size() + 1);
    if (cchData < needed) {
        std::memcpy(pBuffer, g_fake.strReadItem.data(), static_cast<std::size_t>(cchData));
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(pBuffer, g_fake.strReadItem.c_str(), static_cast<std::size_t>(needed));
    return needed;
}

class LocaleBuffersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pfnSaved = GetLocaleSeams().m_pfnGetLocaleInfoA;
        std::memcpy(m_szSavedSeparator, g_szDateSeparator, sizeof m_szSavedSeparator);
        std::memcpy(m_szSavedPattern, g_szShortDatePattern, sizeof m_szSavedPattern);
        // The contents before the first successful read.
        std::strcpy(g_szDateSeparator, "/");
        std::strcpy(g_szShortDatePattern, "");
        g_fake = FakeLocale{};
        GetLocaleSeams().m_pfnGetLocaleInfoA = &FakeGetLocaleInfoA;
    }

    void TearDown() override
    {
        GetLocaleSeams().m_pfnGetLocaleInfoA = m_pfnSaved;
        std::memcpy(g_szDateSeparator, m_szSavedSeparator, sizeof m_szSavedSeparator);
        std::memcpy(g_szShortDatePattern, m_szSavedPattern, sizeof m_szSavedPattern);
    }

    static void Answer(const std::string& item)
    {
        g_fake.strLengthItem = item;
        g_fake.strReadItem = item;
    }

private:
    int(WINAPI* m_pfnSaved)(LCID, LCTYPE, LPSTR, int) = nullptr;
    char m_szSavedSeparator[sizeof g_szDateSeparator] = {};
    char m_szSavedPattern[sizeof g_szShortDatePattern] = {};
};

TEST_F(LocaleBuffersTest, ReadsItemsThatFit)
{
    Answer("-");
    ReadDateSeparator();
    EXPECT_STREQ(g_szDateSeparator, "-");

    Answer("dd-MM-yyyy");
    ReadShortDatePattern();
    EXPECT_STREQ(g_szShortDatePattern, "dd-MM-yyyy");

    const std::string longest(79, 'y');
    Answer(longest);
    ReadShortDatePattern();
    EXPECT_EQ(std::string(g_szShortDatePattern), longest);
    EXPECT_EQ(g_fake.nCalls, 6); // length first, then the read, each time
    EXPECT_FALSE(g_fake.bOverfillAllowed);
}

TEST_F(LocaleBuffersTest, FailingQueriesLeaveTheBuffersAlone)
{
    g_fake.bLengthFails = true;
    ReadDateSeparator();
    ReadShortDatePattern();
    EXPECT_STREQ(g_szDateSeparator, "/");
    EXPECT_STREQ(g_szShortDatePattern, "");
    EXPECT_EQ(g_fake.nCalls, 2); // no read after a failed length query

    g_fake = FakeLocale{};
    Answer("-");
    g_fake.bReadFails = true;
    ReadDateSeparator();
    EXPECT_STREQ(g_szDateSeparator, "/");
}

// The separator is kept whole: one of several characters as the locale
// gives it (". ", a direction mark and "/"), and a cut one never, since
// fields are found by the whole separator.
TEST_F(LocaleBuffersTest, SeparatorIsKeptWholeOrNotAtAll)
{
    std::strcpy(g_szShortDatePattern, "M/d/yyyy"); // a neighbour that must survive
    Answer(". ");
    ReadDateSeparator();
    EXPECT_STREQ(g_szDateSeparator, ". ");
    Answer("\xFE/");
    ReadDateSeparator();
    EXPECT_STREQ(g_szDateSeparator, "\xFE/");
    Answer("1234567");
    ReadDateSeparator();
    EXPECT_STREQ(g_szDateSeparator, "1234567");

    Answer("::-::-::");
    ReadDateSeparator();
    EXPECT_FALSE(g_fake.bOverfillAllowed);
    EXPECT_STREQ(g_szDateSeparator, "1234567");
    EXPECT_STREQ(g_szShortDatePattern, "M/d/yyyy");
}

TEST_F(LocaleBuffersTest, OversizedPatternKeepsThePreviousOne)
{
    std::strcpy(g_szShortDatePattern, "d.M.yyyy");
    Answer(std::string(200, 'd'));
    ReadShortDatePattern();
    EXPECT_FALSE(g_fake.bOverfillAllowed);
    EXPECT_STREQ(g_szShortDatePattern, "d.M.yyyy");
}

// The user changes the regional settings between the two queries, so the
// item outgrows the length just reported: the read fails half-written.
TEST_F(LocaleBuffersTest, ItemGrowingBetweenTheQueriesLeavesTheBufferAlone)
{
    g_fake.strLengthItem = "/";
    g_fake.strReadItem = "::";
    ReadDateSeparator();
    EXPECT_STREQ(g_szDateSeparator, "/");

    std::strcpy(g_szShortDatePattern, "M/d/yyyy");
    g_fake.strLengthItem = "d.M.yy";
    g_fake.strReadItem = "dd.MM.yyyy";
    ReadShortDatePattern();
    EXPECT_STREQ(g_szShortDatePattern, "M/d/yyyy");
    EXPECT_FALSE(g_fake.bOverfillAllowed);
}

} // namespace
