/*
 * Tests the theme and version probes in two settings: with fakes that answer from g_fake, and with
 * the libraries the process really has. The fakes are plugged in as function pointers, count their
 * calls and keep the record they were handed, so a test can check caching and record set-up as
 * well as the answer. The probes' function pointers, their cached answers and g_fake outlive a
 * single test. The fixtures therefore set them up before each test and put back or clear what they
 * changed in the probes. A static object also captures theThemeApi's state before main runs.
 */
#include "ProbeSeams.h"
#include "Probes.h"
#include "ThemeApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Built during static initialisation, as a DLL's static objects are, under
// the loader lock: theThemeApi is there, with nothing loaded yet.
struct EarlyThemeApiUser
{
    // These initialisers copy the values while s_earlyUser is being constructed, so a later load
    // of the library does not change them.
    HMODULE m_hModule = theThemeApi.m_hModule;
    PfnIsAppThemed m_pfnIsAppThemed = theThemeApi.m_pfnIsAppThemed;
    int m_nThemed = theThemeApi.m_nThemed;
};
EarlyThemeApiUser s_earlyUser;

// What the fake platform answers and what it was asked.
struct FakePlatform
{
    BOOL bAppThemed;
    int nAppThemedCalls;

    DWORD dwComCtlMajor;
    bool bDllGetVersionFails; // fails without filling the record
    int nDllGetVersionCalls;
    // A copy taken before the fake writes its answer, so it shows the record as the caller
    // prepared it.
    DLLVERSIONINFO seenVersionInfo;

    DWORD dwOsMajor;
    DWORD dwOsMinor;
    int nGetVersionExFailures; // the first this many queries fail
    int nGetVersionExCalls;
    OSVERSIONINFOA seenOsInfo;
};
// Assigning {} sets the counters to zero, makes both versions 0 and leaves no failures pending.
FakePlatform g_fake;

BOOL WINAPI FakeIsAppThemed()
{
    ++g_fake.nAppThemedCalls;
    return g_fake.bAppThemed;
}

HRESULT CALLBACK FakeDllGetVersion(DLLVERSIONINFO* pInfo)
{
    // Counted before the failure check, so failed queries show up in the count too.
    ++g_fake.nDllGetVersionCalls;
    g_fake.seenVersionInfo = *pInfo;
    if (g_fake.bDllGetVersionFails)
        return E_FAIL;
    pInfo->dwMajorVersion = g_fake.dwComCtlMajor;
    pInfo->dwMinorVersion = 81;
    return S_OK;
}

BOOL WINAPI FakeGetVersionExA(LPOSVERSIONINFOA pInfo)
{
    ++g_fake.nGetVersionExCalls;
    g_fake.seenOsInfo = *pInfo;
    // The counter already includes this call: with one failure asked for, call 1 fails (1 <= 1)
    // and call 2 succeeds (2 > 1).
    if (g_fake.nGetVersionExCalls <= g_fake.nGetVersionExFailures)
        return FALSE;
    pInfo->dwMajorVersion = g_fake.dwOsMajor;
    pInfo->dwMinorVersion = g_fake.dwOsMinor;
    return TRUE;
}

// Tells whether a record was cleared beyond its leading size field. For a 20-byte record with a
// 4-byte head it looks at bytes 4 to 19; cbHead must not exceed cbRecord.
bool IsAllZeroAfter(const void* pRecord, size_t cbRecord, size_t cbHead)
{
    const auto* p = static_cast<const unsigned char*>(pRecord);
    return std::all_of(p + cbHead, p + cbRecord, [](unsigned char c) { return c == 0; });
}

// The probes talk to the fake platform; a ThemeApi of the test's own, built
// on a library that is not there, stands in for theThemeApi.
class ProbeFakesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_fake = {};
        // Must come before the two assignments below, or TearDown would put the fakes back instead
        // of the real functions.
        m_savedSeams = GetProbeSeams();
        GetProbeSeams().m_pfnDllGetVersion = FakeDllGetVersion;
        GetProbeSeams().m_pfnGetVersionExA = FakeGetVersionExA;
        // An answer cached by an earlier test would otherwise keep the fake from being asked.
        ResetVistaOrLaterCache();
        // The library named for m_api does not exist, so loading it offers no real address; the
        // tests count on this pointer surviving the first IsThemed.
        m_api.m_pfnIsAppThemed = FakeIsAppThemed;
    }

    void TearDown() override
    {
        GetProbeSeams() = m_savedSeams;
        // Keeps an answer that came from the fake out of later tests.
        ResetVistaOrLaterCache();
    }

    ProbeSeams m_savedSeams = {};
    ThemeApi m_api{"nonexistent-uxtheme.dll"};
};

TEST(ThemeApiTest, LoadsTheLibraryOnFirstUseNotAtStaticInitialisation)
{
    // These are the copies from static initialisation, so the checks hold even when another test
    // has loaded the library first.
    EXPECT_EQ(s_earlyUser.m_hModule, nullptr);
    EXPECT_EQ(s_earlyUser.m_pfnIsAppThemed, nullptr);
    EXPECT_EQ(s_earlyUser.m_nThemed, -1);

    // Called for its side effect of loading; the answer depends on the system and is not checked
    // here.
    theThemeApi.IsThemed();
    EXPECT_NE(theThemeApi.m_hModule, nullptr);
    EXPECT_NE(theThemeApi.m_pfnIsAppThemed, nullptr);
}

TEST(ThemeApiTest, MissingLibraryLeavesEverythingNullAndStaysClassic)
{
    ThemeApi api("nonexistent-uxtheme.dll");
    EXPECT_EQ(api.m_hModule, nullptr);
    EXPECT_EQ(api.m_pfnOpenThemeData, nullptr);
    EXPECT_EQ(api.m_pfnCloseThemeData, nullptr);
    EXPECT_EQ(api.m_pfnDrawThemeBackground, nullptr);
    EXPECT_EQ(api.m_pfnIsAppThemed, nullptr);
    EXPECT_EQ(api.m_pfnGetThemeBackgroundContentRect, nullptr);
    EXPECT_EQ(api.m_nThemed, -1);

    // The first pass turns -1 (not asked yet) into a cached 0; the later passes must find the same
    // answer.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(api.IsThemed(), FALSE);
        EXPECT_EQ(api.m_nThemed, 0);
    }
    api.m_nThemed = -1; // as after WM_THEMECHANGED
    EXPECT_EQ(api.IsThemed(), FALSE);
    EXPECT_EQ(api.m_hModule, nullptr) << "the library must not be looked for again";
}

// A library that loads but has none of the entry points: every member stays
// null and the look is classic. The library is loaded by the first use and
// then kept for good: freeing it once more leaves it in place.
TEST(ThemeApiTest, LibraryWithoutEntryPointsIsClassicAndKept)
{
    const char* const pszLibrary = "msimg32.dll";
    // If the module were already present, the null check after the constructor could not show that
    // construction loads nothing.
    ASSERT_EQ(::GetModuleHandleA(pszLibrary), nullptr) << "pick a library this test does not load";
    ThemeApi api(pszLibrary);
    EXPECT_EQ(api.m_hModule, nullptr);
    EXPECT_EQ(::GetModuleHandleA(pszLibrary), nullptr);

    EXPECT_EQ(api.IsThemed(), FALSE);
    ASSERT_NE(api.m_hModule, nullptr);
    EXPECT_EQ(api.m_pfnOpenThemeData, nullptr);
    EXPECT_EQ(api.m_pfnCloseThemeData, nullptr);
    EXPECT_EQ(api.m_pfnDrawThemeBackground, nullptr);
    EXPECT_EQ(api.m_pfnIsAppThemed, nullptr);
    EXPECT_EQ(api.m_pfnGetThemeBackgroundContentRect, nullptr);
    api.Load();
    ::FreeLibrary(api.m_hModule);
    // GetModuleHandleA takes no reference of its own, so it reports whether the module is still
    // there without keeping it there.
    EXPECT_EQ(::GetModuleHandleA(pszLibrary), api.m_hModule);
}

TEST_F(ProbeFakesTest, MissingIsAppThemedSkipsEveryQuery)
{
    m_api.m_pfnIsAppThemed = nullptr;
    EXPECT_EQ(m_api.IsThemed(), FALSE);
    // Without IsAppThemed the look is already settled as classic, so the common controls are not
    // asked for their version.
    EXPECT_EQ(g_fake.nDllGetVersionCalls, 0);
}

TEST_F(ProbeFakesTest, ThemedNeedsVisualStylesAndCommonControlsSix)
{
    struct Case
    {
        BOOL bAppThemed;
        DWORD dwComCtlMajor;
        bool bDllGetVersionFails;
        BOOL bThemed;
    };
    const Case cases[] = {
        {FALSE, 6, false, FALSE}, // classic theme chosen by the user
        {TRUE, 5, false, FALSE},  // no manifest asking for version 6
        {TRUE, 6, true, FALSE},   // version cannot be told
        {TRUE, 6, false, TRUE},
        {TRUE, 10, false, TRUE},
        {2, 6, false, TRUE}, // any nonzero answer means themed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "IsAppThemed " << c.bAppThemed << ", comctl major "
                                        << c.dwComCtlMajor << (c.bDllGetVersionFails ? " (fails)" : ""));
        g_fake = {};
        g_fake.bAppThemed = c.bAppThemed;
        g_fake.dwComCtlMajor = c.dwComCtlMajor;
        g_fake.bDllGetVersionFails = c.bDllGetVersionFails;
        // m_api is shared by all the cases. Without this reset the first case's FALSE would answer
        // for the rest, and the themed cases would fail.
        m_api.m_nThemed = -1;

        EXPECT_EQ(m_api.IsThemed(), c.bThemed);
        // The cache holds TRUE or FALSE, not the raw answer: an IsAppThemed answer of 2 is stored
        // as 1.
        EXPECT_EQ(m_api.m_nThemed, c.bThemed);
        EXPECT_EQ(m_api.IsThemed(), c.bThemed);
        EXPECT_EQ(g_fake.nAppThemedCalls, 1) << "the answer is cached";
        // At most one, because a FALSE from IsAppThemed can settle the answer without the version.
        EXPECT_LE(g_fake.nDllGetVersionCalls, 1);
    }
}

TEST_F(ProbeFakesTest, ResetMakesTheNextQueryAskAgain)
{
    g_fake.bAppThemed = TRUE;
    g_fake.dwComCtlMajor = 6;
    EXPECT_EQ(m_api.IsThemed(), TRUE);
    EXPECT_EQ(m_api.IsThemed(), TRUE);
    EXPECT_EQ(g_fake.nAppThemedCalls, 1);
    EXPECT_EQ(g_fake.nDllGetVersionCalls, 1);

    // Changing the version alone has no effect while an answer is cached; the reset on the next
    // line makes both queries run again, so each count rises from 1 to 2.
    g_fake.dwComCtlMajor = 5;
    m_api.m_nThemed = -1;
    EXPECT_EQ(m_api.IsThemed(), FALSE) << "the answer before the reset must not be kept";
    EXPECT_EQ(g_fake.nAppThemedCalls, 2);
    EXPECT_EQ(g_fake.nDllGetVersionCalls, 2);

    g_fake.dwComCtlMajor = 6;
    m_api.m_nThemed = -1;
    EXPECT_EQ(m_api.IsThemed(), TRUE);
    EXPECT_EQ(g_fake.nAppThemedCalls, 3);
    EXPECT_EQ(g_fake.nDllGetVersionCalls, 3);
}

TEST_F(ProbeFakesTest, ComCtlMajorVersionComesFromDllGetVersion)
{
    g_fake.dwComCtlMajor = 6;
    EXPECT_EQ(GetComCtlMajorVersion(), 6u);
    // DLLVERSIONINFO is five 4-byte fields, 20 bytes; the callee uses cbSize to tell which form of
    // the record it was given.
    EXPECT_EQ(g_fake.seenVersionInfo.cbSize, 20u);
    EXPECT_TRUE(IsAllZeroAfter(&g_fake.seenVersionInfo, sizeof(DLLVERSIONINFO), sizeof(DWORD)));
}

TEST_F(ProbeFakesTest, FailingDllGetVersionReadsAsZero)
{
    g_fake.bDllGetVersionFails = true;
    // The fake fails without writing a version, and 0 lies below 6, so a failure leads to the
    // classic look.
    EXPECT_EQ(GetComCtlMajorVersion(), 0u);
    EXPECT_EQ(g_fake.nDllGetVersionCalls, 1);
}

TEST_F(ProbeFakesTest, VistaOrLaterIsMajorVersionSixOrMore)
{
    struct Case
    {
        DWORD dwMajor;
        DWORD dwMinor;
        BOOL bVistaOrLater;
    };
    const Case cases[] = {
        {5, 1, FALSE}, {5, 2, FALSE}, {6, 0, TRUE}, {6, 1, TRUE}, {10, 0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "system " << c.dwMajor << "." << c.dwMinor);
        g_fake = {};
        g_fake.dwOsMajor = c.dwMajor;
        g_fake.dwOsMinor = c.dwMinor;
        ResetVistaOrLaterCache();

        EXPECT_EQ(IsVistaOrLater(), c.bVistaOrLater);
        // The ANSI record is five 4-byte fields plus a 128-character service pack string: 20 + 128
        // = 148.
        EXPECT_EQ(g_fake.seenOsInfo.dwOSVersionInfoSize, 148u);
        EXPECT_TRUE(IsAllZeroAfter(&g_fake.seenOsInfo, sizeof(OSVERSIONINFOA), sizeof(DWORD)));

        // Fixed from now on, whatever the system would say.
        g_fake.dwOsMajor = c.bVistaOrLater ? 5 : 10;
        // The fake now gives an answer from the other side of the limit: after 6.0 it says 5, yet
        // the result must stay TRUE, with no second query.
        EXPECT_EQ(IsVistaOrLater(), c.bVistaOrLater);
        EXPECT_EQ(g_fake.nGetVersionExCalls, 1);
    }
}

TEST_F(ProbeFakesTest, FailingVersionQueryIsRetried)
{
    g_fake.nGetVersionExFailures = 1;
    g_fake.dwOsMajor = 6;
    // The failed query reads as FALSE but is not cached. The second call asks again, gets 6 and
    // caches TRUE; the third uses the cache, which makes two queries in all.
    EXPECT_EQ(IsVistaOrLater(), FALSE);
    EXPECT_EQ(IsVistaOrLater(), TRUE);
    EXPECT_EQ(IsVistaOrLater(), TRUE);
    EXPECT_EQ(g_fake.nGetVersionExCalls, 2);
}

// The real platform: Wine with the common-controls 6 manifest of the tests.
class RealPlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedThemed = theThemeApi.m_nThemed;
        // Only the cached answer is cleared; a library that is already loaded stays loaded, with
        // its entry points.
        theThemeApi.m_nThemed = -1;
        ResetVistaOrLaterCache();
    }

    void TearDown() override
    {
        theThemeApi.m_nThemed = m_nSavedThemed;
        ResetVistaOrLaterCache();
    }

    // Asks the common controls for their version without going through the probe, as an
    // independent value to compare with. Returns 0 if the library cannot be loaded, has no
    // DllGetVersion or leaves the record unfilled. pPath must not be null and is written only
    // after a successful load.
    static DWORD DirectComCtlMajor(std::string* pPath)
    {
        HMODULE hComCtl = ::LoadLibraryA("COMCTL32.DLL");
        if (hComCtl == nullptr)
            return 0;
        char szPath[MAX_PATH] = {};
        ::GetModuleFileNameA(hComCtl, szPath, MAX_PATH);
        *pPath = szPath;
        // Lower case lets the caller search for "winsxs" however the system spells the path. The
        // unsigned char parameter matters because std::tolower is undefined for negative values
        // other than EOF.
        std::transform(pPath->begin(), pPath->end(), pPath->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        auto pfn = reinterpret_cast<DLLGETVERSIONPROC>(
            reinterpret_cast<void (*)()>(::GetProcAddress(hComCtl, "DllGetVersion")));
        DLLVERSIONINFO info = {};
        info.cbSize = sizeof(info);
        if (pfn != nullptr)
            pfn(&info);
        ::FreeLibrary(hComCtl);
        return info.dwMajorVersion;
    }

    // Wine's ntdll exports wine_get_version and Windows' does not, so null means the test is not
    // running on Wine.
    static const char* WineVersion()
    {
        using PfnWineGetVersion = const char*(CDECL*)();
        auto pfn = reinterpret_cast<PfnWineGetVersion>(reinterpret_cast<void (*)()>(
            ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version")));
        return pfn != nullptr ? pfn() : nullptr;
    }

    int m_nSavedThemed = -1;
};

TEST_F(RealPlatformTest, VisualStylesLibraryHasAllEntryPoints)
{
    // Loads explicitly, so the checks do not depend on an earlier test having used theThemeApi.
    theThemeApi.Load();
    EXPECT_NE(theThemeApi.m_hModule, nullptr);
    EXPECT_NE(theThemeApi.m_pfnOpenThemeData, nullptr);
    EXPECT_NE(theThemeApi.m_pfnCloseThemeData, nullptr);
    EXPECT_NE(theThemeApi.m_pfnDrawThemeBackground, nullptr);
    EXPECT_NE(theThemeApi.m_pfnIsAppThemed, nullptr);
    EXPECT_NE(theThemeApi.m_pfnGetThemeBackgroundContentRect, nullptr);
}

TEST_F(RealPlatformTest, ThemedFollowsTheLibrariesTheProcessGot)
{
    std::string strComCtlPath;
    const DWORD dwMajor = DirectComCtlMajor(&strComCtlPath);
    // Windows keeps side-by-side assemblies in the winsxs folder, so the path shows whether the
    // manifest took effect.
    EXPECT_NE(strComCtlPath.find("winsxs"), std::string::npos)
        << "common controls 6 not in use, manifest missing? " << strComCtlPath;
    EXPECT_EQ(GetComCtlMajorVersion(), dwMajor);

    ASSERT_NE(theThemeApi.m_pfnIsAppThemed, nullptr);
    EXPECT_NE(theThemeApi.m_pfnIsAppThemed(), FALSE);
    EXPECT_EQ(theThemeApi.IsThemed(), dwMajor >= 6 ? TRUE : FALSE);
}

// Wine 8's common controls 6 call themselves 5.81, so the classic look is
// the natural one here; the themed looks are reached by setting the cache.
TEST_F(RealPlatformTest, Wine8IsClassic)
{
    const char* pszWine = WineVersion();
    // rfind with position 0 matches only at the start: "8.0" passes, "18.0" does not. The null
    // check comes first because a std::string cannot be built from a null pointer.
    if (pszWine == nullptr || std::string(pszWine).rfind("8.", 0) != 0)
        GTEST_SKIP() << "not Wine 8";
    EXPECT_EQ(GetComCtlMajorVersion(), 5u);
    EXPECT_EQ(theThemeApi.IsThemed(), FALSE);
}

TEST_F(RealPlatformTest, VistaOrLaterMatchesTheSystemVersion)
{
    OSVERSIONINFOA info = {};
    // GetVersionExA reads this size to recognise the record and fails if it is not set.
    info.dwOSVersionInfoSize = sizeof(info);
    ASSERT_TRUE(::GetVersionExA(&info));
    EXPECT_EQ(IsVistaOrLater(), info.dwMajorVersion >= 6 ? TRUE : FALSE);
}

} // namespace
