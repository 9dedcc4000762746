#include "ThemeApi.h"

#include "Probes.h"

namespace {

// GetProcAddress hands back one generic pointer type; going through
// void(*)() tells the compiler the cast to the real signature is meant.
template <typename Pfn>
Pfn LookUp(HMODULE hModule, const char* pszName)
{
    return reinterpret_cast<Pfn>(reinterpret_cast<void (*)()>(::GetProcAddress(hModule, pszName)));
}

// Kept loaded for good: one reference that no later load of the library that
// holds this code adds to, and that nobody has to give back.
HMODULE LoadForGood(const char* pszLibraryName)
{
    HMODULE hModule = ::LoadLibraryA(pszLibraryName);
    if (hModule != nullptr) {
        HMODULE hPinned = nullptr;
        if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, pszLibraryName, &hPinned))
            ::FreeLibrary(hModule);
    }
    return hModule;
}

} // namespace

constinit ThemeApi theThemeApi;

void ThemeApi::Load()
{
    ::InitOnceExecuteOnce(
        &m_loadOnce,
        [](PINIT_ONCE, PVOID pApi, PVOID*) WINAPI -> BOOL {
            auto& api = *static_cast<ThemeApi*>(pApi);
            api.m_hModule = LoadForGood(api.m_pszLibraryName);
            if (api.m_hModule == nullptr)
                return TRUE;
            api.m_pfnOpenThemeData = LookUp<PfnOpenThemeData>(api.m_hModule, "OpenThemeData");
            api.m_pfnCloseThemeData = LookUp<PfnCloseThemeData>(api.m_hModule, "CloseThemeData");
            api.m_pfnDrawThemeBackground =
                LookUp<PfnDrawThemeBackground>(api.m_hModule, "DrawThemeBackground");
            api.m_pfnIsAppThemed = LookUp<PfnIsAppThemed>(api.m_hModule, "IsAppThemed");
            api.m_pfnGetThemeBackgroundContentRect = LookUp<PfnGetThemeBackgroundContentRect>(
                api.m_hModule, "GetThemeBackgroundContentRect");
            return TRUE;
        },
        this, nullptr);
}

BOOL ThemeApi::IsThemed()
{
    Load();
    const int nThemed = m_nThemed;
    if (nThemed != -1)
        return nThemed > 0 ? TRUE : FALSE;

    // Visual styles only reach the controls through common controls 6.
    const bool bThemed =
        m_pfnIsAppThemed != nullptr && m_pfnIsAppThemed() && GetComCtlMajorVersion() >= 6;
    m_nThemed = bThemed ? 1 : 0;
    return bThemed ? TRUE : FALSE;
}
