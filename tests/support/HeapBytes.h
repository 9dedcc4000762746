// Bytes in use in the process's heaps, where the library's objects live;
// Wine keeps the window structures and GDI objects elsewhere.
#pragma once

#include <windows.h>

#include <vector>

inline long long HeapBytesInUse()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    long long total = 0;
    for (HANDLE heap : heaps) {
        PROCESS_HEAP_ENTRY entry = {};
        HeapLock(heap);
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                total += static_cast<long long>(entry.cbData);
        }
        HeapUnlock(heap);
    }
    return total;
}
