// The visual-styles library, loaded by name on first use, with the entry
// points the control draws with and the cached answer to "is the
// application themed?".
#pragma once

#include <windows.h>

#include <atomic>

// Declared here rather than taken from <uxtheme.h>: the library is loaded by
// name, so nothing may make the link depend on its import library. The same
// typedef in <uxtheme.h> is a harmless redeclaration.
typedef HANDLE HTHEME;

typedef HTHEME(WINAPI* PfnOpenThemeData)(HWND hwnd, LPCWSTR pszClassList);
typedef HRESULT(WINAPI* PfnCloseThemeData)(HTHEME hTheme);
typedef HRESULT(WINAPI* PfnDrawThemeBackground)(HTHEME hTheme, HDC hdc, int iPartId, int iStateId,
                                                const RECT* pRect, const RECT* pClipRect);
typedef BOOL(WINAPI* PfnIsAppThemed)();
typedef HRESULT(WINAPI* PfnGetThemeBackgroundContentRect)(HTHEME hTheme, HDC hdc, int iPartId,
                                                          int iStateId, const RECT* pBoundingRect,
                                                          RECT* pContentRect);

// Every entry point is null until Load, and stays null when the library or
// that export is missing; call sites test their pointer and skip the call.
struct ThemeApi
{
    HMODULE m_hModule = nullptr;
    PfnOpenThemeData m_pfnOpenThemeData = nullptr;
    PfnCloseThemeData m_pfnCloseThemeData = nullptr;
    PfnDrawThemeBackground m_pfnDrawThemeBackground = nullptr;
    PfnIsAppThemed m_pfnIsAppThemed = nullptr;
    PfnGetThemeBackgroundContentRect m_pfnGetThemeBackgroundContentRect = nullptr;
    // -1 not yet determined, 0 classic, 1 themed. Every thread with controls
    // asks and resets it.
    std::atomic<int> m_nThemed = -1;

    // Nothing is loaded here: a static object of a DLL is built under the
    // system's loader lock, where loading a library is forbidden.
    constexpr ThemeApi() = default;
    explicit constexpr ThemeApi(const char* pszLibraryName) : m_pszLibraryName(pszLibraryName) {}

    ThemeApi(const ThemeApi&) = delete;
    ThemeApi& operator=(const ThemeApi&) = delete;

    // Loads the library and looks the entry points up, the first time from
    // whichever thread comes first; later calls return at once. The library
    // then stays for the life of the process, so the record needs no
    // destruction.
    void Load();

    // Themed means visual styles are on and common controls 6 draw them.
    // Loads first. Cached; setting m_nThemed to -1 makes the next call ask
    // again.
    BOOL IsThemed();

private:
    const char* m_pszLibraryName = "uxtheme.dll";
    INIT_ONCE m_loadOnce = INIT_ONCE_STATIC_INIT;
};

// The process-wide record, built without running any code.
extern constinit ThemeApi theThemeApi;
