/*
 * Replacements for five imported functions call the real one through a saved pointer and adjust a
 * shared count of live objects, up when a creation succeeds and down when a deletion does.
 * Install() puts them into a module's import table and fills in the pointers; Live() reads the
 * balance.
 */
#include "GdiCounter.h"

#include "ImportRouting.h"

namespace {

volatile LONG g_live = 0;

// Each pointer stays null when the module does not import that name; its replacement is then not
// in the table either.
decltype(&CreateFontIndirectA) g_pfnCreateFontIndirectA = nullptr;
decltype(&LoadBitmapA) g_pfnLoadBitmapA = nullptr;
decltype(&CreateCompatibleDC) g_pfnCreateCompatibleDC = nullptr;
decltype(&DeleteObject) g_pfnDeleteObject = nullptr;
decltype(&DeleteDC) g_pfnDeleteDC = nullptr;

void Count(bool bCounted, LONG delta)
{
    if (bCounted)
        InterlockedExchangeAdd(&g_live, delta);
}

HFONT WINAPI CountedCreateFontIndirectA(const LOGFONTA* lf)
{
    const HFONT h = g_pfnCreateFontIndirectA(lf);
    Count(h != nullptr, 1);
    return h;
}

HBITMAP WINAPI CountedLoadBitmapA(HINSTANCE hInstance, LPCSTR name)
{
    const HBITMAP h = g_pfnLoadBitmapA(hInstance, name);
    Count(h != nullptr, 1);
    return h;
}

HDC WINAPI CountedCreateCompatibleDC(HDC hDC)
{
    const HDC h = g_pfnCreateCompatibleDC(hDC);
    Count(h != nullptr, 1);
    return h;
}

BOOL WINAPI CountedDeleteObject(HGDIOBJ h)
{
    // Stock objects and handles that are no objects are not counted.
    const bool bCounted = h != nullptr && GetObjectType(h) != 0;
    // The type is asked again after the call: a stock object survives a successful DeleteObject
    // and still has one, so the count stays.
    const BOOL bDeleted = g_pfnDeleteObject(h);
    Count(bDeleted && bCounted && GetObjectType(h) == 0, -1);
    return bDeleted;
}

BOOL WINAPI CountedDeleteDC(HDC h)
{
    const BOOL bDeleted = g_pfnDeleteDC(h);
    Count(bDeleted != FALSE, -1);
    return bDeleted;
}

} // namespace

// A second call on the same module would save the replacements as the originals, and each would
// then call itself without end.
void GdiCounter::Install(HMODULE hModule)
{
    RouteImport(hModule, "CreateFontIndirectA", g_pfnCreateFontIndirectA, &CountedCreateFontIndirectA);
    RouteImport(hModule, "LoadBitmapA", g_pfnLoadBitmapA, &CountedLoadBitmapA);
    RouteImport(hModule, "CreateCompatibleDC", g_pfnCreateCompatibleDC, &CountedCreateCompatibleDC);
    RouteImport(hModule, "DeleteObject", g_pfnDeleteObject, &CountedDeleteObject);
    RouteImport(hModule, "DeleteDC", g_pfnDeleteDC, &CountedDeleteDC);
}

long GdiCounter::Live()
{
    return g_live;
}
