#include "ThemeApi.h"

#include "Probes.h"

#include <new>

namespace {

// GetProcAddress hands back one generic pointer type; going through
// void(*)() tells the compiler the cast to the real signature is meant.
template <typename Pfn>
Pfn LookUp(HMODULE hModule, const char* pszName)
{
    return reinterpret_cast<Pfn>(reinterpret_cast<void (*)()>(::GetProcAddress(hModule, pszName)));
}

// Raw storage for theThemeApi. It is constant-initialised, so the reference
// below is bound before any constructor of any unit runs; the record itself
// is built later by the first ThemeApiInitializer.
union ThemeApiStorage
{
    constexpr ThemeApiStorage() : m_cNone() {}
    ~ThemeApiStorage() {}

    char m_cNone;
    ThemeApi m_api;
};

constinit ThemeApiStorage s_themeApiStorage;
constinit int s_nThemeApiInitializers = 0;

} // namespace

constinit ThemeApi& theThemeApi = s_themeApiStorage.m_api;

ThemeApiInitializer::ThemeApiInitializer()
{
    if (s_nThemeApiInitializers++ == 0)
        new (&s_themeApiStorage.m_api) ThemeApi();
}

ThemeApiInitializer::~ThemeApiInitializer()
{
    if (--s_nThemeApiInitializers == 0)
        s_themeApiStorage.m_api.~ThemeApi();
}

ThemeApi::ThemeApi() : ThemeApi("uxtheme.dll") {}

ThemeApi::ThemeApi(const char* pszLibraryName)
    : m_hModule(nullptr),
      m_pfnOpenThemeData(nullptr),
      m_pfnCloseThemeData(nullptr),
      m_pfnDrawThemeBackground(nullptr),
      m_pfnIsAppThemed(nullptr),
      m_pfnGetThemeBackgroundContentRect(nullptr),
      m_nThemed(-1)
{
    m_hModule = ::LoadLibraryA(pszLibraryName);
    if (m_hModule == nullptr)
        return;

    m_pfnOpenThemeData = LookUp<PfnOpenThemeData>(m_hModule, "OpenThemeData");
    m_pfnCloseThemeData = LookUp<PfnCloseThemeData>(m_hModule, "CloseThemeData");
    m_pfnDrawThemeBackground = LookUp<PfnDrawThemeBackground>(m_hModule, "DrawThemeBackground");
    m_pfnIsAppThemed = LookUp<PfnIsAppThemed>(m_hModule, "IsAppThemed");
    m_pfnGetThemeBackgroundContentRect =
        LookUp<PfnGetThemeBackgroundContentRect>(m_hModule, "GetThemeBackgroundContentRect");
}

ThemeApi::~ThemeApi()
{
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

BOOL ThemeApi::IsThemed()
{
    if (m_nThemed != -1)
        return m_nThemed > 0 ? TRUE : FALSE;

    // Visual styles only reach the controls through common controls 6.
    if (m_pfnIsAppThemed != nullptr && m_pfnIsAppThemed() && GetComCtlMajorVersion() >= 6) {
        m_nThemed = 1;
        return TRUE;
    }
    m_nThemed = 0;
    return FALSE;
}
