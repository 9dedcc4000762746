// The visual-styles library, loaded once by name, with the entry points the
// control draws with and the cached answer to "is the application themed?".
#pragma once

#include <windows.h>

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

// Every entry point is null when the library or that export is missing; call
// sites test their pointer and skip the call.
struct ThemeApi
{
    HMODULE m_hModule;
    PfnOpenThemeData m_pfnOpenThemeData;
    PfnCloseThemeData m_pfnCloseThemeData;
    PfnDrawThemeBackground m_pfnDrawThemeBackground;
    PfnIsAppThemed m_pfnIsAppThemed;
    PfnGetThemeBackgroundContentRect m_pfnGetThemeBackgroundContentRect;
    int m_nThemed; // -1 not yet determined, 0 classic, 1 themed

    ThemeApi();
    explicit ThemeApi(const char* pszLibraryName);
    ~ThemeApi();

    ThemeApi(const ThemeApi&) = delete;
    ThemeApi& operator=(const ThemeApi&) = delete;

    // Themed means visual styles are on and common controls 6 draw them.
    // Cached; setting m_nThemed to -1 makes the next call ask again.
    BOOL IsThemed();
};

// The process-wide record. A static library gives no say over the order in
// which translation units are initialised, yet the application object of
// another unit must find the record built. So every unit that includes this
// header gets a counter object (declared before anything that unit defines)
// whose first construction builds theThemeApi in place and whose last
// destruction releases it, after the application object is gone.
extern ThemeApi& theThemeApi;

struct ThemeApiInitializer
{
    ThemeApiInitializer();
    ~ThemeApiInitializer();

    ThemeApiInitializer(const ThemeApiInitializer&) = delete;
    ThemeApiInitializer& operator=(const ThemeApiInitializer&) = delete;
};

static ThemeApiInitializer s_themeApiInitializer;
