/*
 * Patches the import address table of the running executable so that its calls to five GDI
 * functions pass through counting wrappers. Each wrapper calls the original through a saved
 * pointer and adjusts one shared balance, which Live returns. Install has to run before the calls
 * that are to be counted.
 */
#include "GdiCounter.h"

#include <windows.h>

#include <cstring>

namespace {

long g_live = 0;

// Null until Route finds the import. A wrapper is reached only through a patched slot, so its
// pointer is set by then.
decltype(&CreateFontIndirectA) g_pfnCreateFontIndirectA = nullptr;
decltype(&LoadBitmapA) g_pfnLoadBitmapA = nullptr;
decltype(&CreateCompatibleDC) g_pfnCreateCompatibleDC = nullptr;
decltype(&DeleteObject) g_pfnDeleteObject = nullptr;
decltype(&DeleteDC) g_pfnDeleteDC = nullptr;

HFONT WINAPI CountedCreateFontIndirectA(const LOGFONTA* lf)
{
    const HFONT h = g_pfnCreateFontIndirectA(lf);
    g_live += h != nullptr;
    return h;
}

HBITMAP WINAPI CountedLoadBitmapA(HINSTANCE hInstance, LPCSTR name)
{
    const HBITMAP h = g_pfnLoadBitmapA(hInstance, name);
    g_live += h != nullptr;
    return h;
}

HDC WINAPI CountedCreateCompatibleDC(HDC hDC)
{
    const HDC h = g_pfnCreateCompatibleDC(hDC);
    g_live += h != nullptr;
    return h;
}

BOOL WINAPI CountedDeleteObject(HGDIOBJ h)
{
    // Stock objects and handles that are no objects are not counted.
    const bool bCounted = h != nullptr && GetObjectType(h) != 0;
    const BOOL bDeleted = g_pfnDeleteObject(h);
    // DeleteObject can report success for a stock object, which nevertheless remains. The balance
    // therefore drops only if the handle had a type before the call and has none after it.
    g_live -= bDeleted && bCounted && GetObjectType(h) == 0;
    return bDeleted;
}

BOOL WINAPI CountedDeleteDC(HDC h)
{
    const BOOL bDeleted = g_pfnDeleteDC(h);
    g_live -= bDeleted != FALSE;
    return bDeleted;
}

template <typename F>
void Route(IMAGE_THUNK_DATA* pThunk, IMAGE_THUNK_DATA* pNames, const char* pszName, F& original,
           F counted, BYTE* pBase)
{
    // The two arrays run in parallel: pNames tells which function an entry is, pThunk holds the
    // address that calls go through. Both must advance together, also past skipped entries.
    for (; pThunk->u1.Function != 0; ++pThunk, ++pNames) {
        // An import by ordinal carries no name to compare.
        if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal))
            continue;
        const auto* pImport = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(pBase + pNames->u1.AddressOfData);
        if (std::strcmp(reinterpret_cast<const char*>(pImport->Name), pszName) != 0)
            continue;
        DWORD oldProtect;
        // The table may lie in read-only memory, so the slot is made writable for the exchange and
        // then gets its former protection back.
        VirtualProtect(&pThunk->u1.Function, sizeof pThunk->u1.Function, PAGE_READWRITE, &oldProtect);
        // Saved before the slot is overwritten. A second pass would save the wrapper as its own
        // original, and the wrapper would then call itself without end.
        original = reinterpret_cast<F>(pThunk->u1.Function);
        pThunk->u1.Function = reinterpret_cast<ULONG_PTR>(counted);
        VirtualProtect(&pThunk->u1.Function, sizeof pThunk->u1.Function, oldProtect, &oldProtect);
    }
}

} // namespace

void GdiCounter::Install()
{
    // A null name gives the executable's own base, to which the offsets in its headers are added.
    auto* pBase = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* pDos = reinterpret_cast<IMAGE_DOS_HEADER*>(pBase);
    const auto* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* pDesc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + dir.VirtualAddress);
         pDesc->Name != 0; ++pDesc) {
        auto* pThunk = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->FirstThunk);
        auto* pNames = reinterpret_cast<IMAGE_THUNK_DATA*>(
            pBase + (pDesc->OriginalFirstThunk != 0 ? pDesc->OriginalFirstThunk : pDesc->FirstThunk));
        // Every imported library is searched for all five names; a list without a match is left as
        // it was.
        Route(pThunk, pNames, "CreateFontIndirectA", g_pfnCreateFontIndirectA,
              &CountedCreateFontIndirectA, pBase);
        Route(pThunk, pNames, "LoadBitmapA", g_pfnLoadBitmapA, &CountedLoadBitmapA, pBase);
        Route(pThunk, pNames, "CreateCompatibleDC", g_pfnCreateCompatibleDC,
              &CountedCreateCompatibleDC, pBase);
        Route(pThunk, pNames, "DeleteObject", g_pfnDeleteObject, &CountedDeleteObject, pBase);
        Route(pThunk, pNames, "DeleteDC", g_pfnDeleteDC, &CountedDeleteDC, pBase);
    }
}

long GdiCounter::Live()
{
    return g_live;
}
