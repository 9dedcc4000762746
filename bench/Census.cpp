/*
 * Counts messages through two thread hooks, windows by enumeration and heap bytes by walking each
 * heap. Hook procedures get no object pointer, so the message totals are static. Constructing a
 * MessageCount resets them, so only one should be live at a time.
 */
#include "Census.h"

#include <vector>

MessageCount::MessageCount()
    : m_hCallWnd(SetWindowsHookExA(WH_CALLWNDPROC, &CallWndProc, nullptr, GetCurrentThreadId())),
      m_hGetMsg(SetWindowsHookExA(WH_GETMESSAGE, &GetMsgProc, nullptr, GetCurrentThreadId()))
{
    s_nSent = 0;
    s_nPosted = 0;
}

MessageCount::~MessageCount()
{
    UnhookWindowsHookEx(m_hCallWnd);
    UnhookWindowsHookEx(m_hGetMsg);
}

LRESULT CALLBACK MessageCount::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION)
        ++s_nSent;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK MessageCount::GetMsgProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A message peeked with PM_NOREMOVE stays queued and would be counted again on its removal.
    if (nCode == HC_ACTION && wParam == PM_REMOVE)
        ++s_nPosted;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

namespace {

BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<long*>(lParam);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM lParam)
{
    ++*reinterpret_cast<long*>(lParam);
    // This enumeration also reaches grandchildren, so CountChild need not recurse.
    EnumChildWindows(hWnd, &CountChild, lParam);
    return TRUE;
}

} // namespace

long ThreadWindows()
{
    long count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

long long HeapBytesInUse()
{
    // The 16 spare places allow for heaps that appear between the two calls.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    long long total = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry)) {
            // Free blocks and uncommitted ranges are walked too, but only allocated blocks count.
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                total += static_cast<long long>(entry.cbData);
        }
        HeapUnlock(heap);
    }
    return total;
}
