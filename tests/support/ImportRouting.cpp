/*
 * Walks the import table of a module loaded in memory and overwrites the address slot of each
 * import whose name matches. Every DLL's entry has names and addresses in two parallel arrays,
 * stepped together. Calls through the table then reach the replacement; addresses obtained by
 * GetProcAddress are not affected.
 */
#include "ImportRouting.h"

#include <cstring>

ULONG_PTR RouteImportAddress(HMODULE hModule, const char* pszName, ULONG_PTR replacement)
{
    auto* pBase = reinterpret_cast<BYTE*>(hModule);
    const auto* pDos = reinterpret_cast<IMAGE_DOS_HEADER*>(pBase);
    const auto* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ULONG_PTR previous = 0;
    for (auto* pDesc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + dir.VirtualAddress);
         pDesc->Name != 0; ++pDesc) {
        auto* pThunk = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->FirstThunk);
        // The loader overwrites FirstThunk with addresses, so the names are read from
        // OriginalFirstThunk where there is one.
        const auto* pNames = reinterpret_cast<IMAGE_THUNK_DATA*>(
            pBase + (pDesc->OriginalFirstThunk != 0 ? pDesc->OriginalFirstThunk : pDesc->FirstThunk));
        for (; pThunk->u1.Function != 0; ++pThunk, ++pNames) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal))
                continue;
            const auto* pImport =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(pBase + pNames->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(pImport->Name), pszName) != 0)
                continue;
            DWORD oldProtect;
            // The table's page may be read-only, so it is opened for the write and its former
            // protection put back.
            VirtualProtect(&pThunk->u1.Function, sizeof pThunk->u1.Function, PAGE_READWRITE, &oldProtect);
            previous = pThunk->u1.Function;
            pThunk->u1.Function = replacement;
            VirtualProtect(&pThunk->u1.Function, sizeof pThunk->u1.Function, oldProtect, &oldProtect);
        }
    }
    return previous;
}
