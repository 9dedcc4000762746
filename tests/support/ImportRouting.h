// Sends a module's calls of an imported function to a function of the
// test's own, by rewriting the module's import table: a count or a check
// sees every call that module makes, from any thread.
#pragma once

#include <windows.h>

// Routes hModule's imports of pszName (from any DLL) to replacement; the
// function they called before, or 0 when the module imports no such name.
ULONG_PTR RouteImportAddress(HMODULE hModule, const char* pszName, ULONG_PTR replacement);

template <typename F>
void RouteImport(HMODULE hModule, const char* pszName, F& original, F replacement)
{
    if (const ULONG_PTR previous =
            RouteImportAddress(hModule, pszName, reinterpret_cast<ULONG_PTR>(replacement)))
        original = reinterpret_cast<F>(previous);
}
