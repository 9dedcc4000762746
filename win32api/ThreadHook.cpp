#include "ThreadHook.h"

#include <vector>

#include "MessageLoop.h"

namespace {

// Nothing here needs destruction at the thread's end: a thread_local object
// that does would keep tempicor.dll loaded for good. The list exists only
// while something waits in it.
thread_local HHOOK t_hHook = nullptr;
thread_local int t_nUsers = 0;
thread_local std::vector<CWnd*>* t_pPendingDeletes = nullptr;

void DeletePending()
{
    // Deleting may add to the list (a control that owns others): take it whole.
    while (t_pPendingDeletes != nullptr) {
        const std::vector<CWnd*>* pPending = t_pPendingDeletes;
        t_pPendingDeletes = nullptr;
        for (CWnd* pWnd : *pPending)
            delete pWnd;
        delete pPending;
    }
}

LRESULT CALLBACK GetMessageProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // PM_NOREMOVE peeks see the same message again later.
    if (nCode == HC_ACTION && wParam == PM_REMOVE) {
        if (AfxMessageDepth() == 0)
            DeletePending();
        auto* pMsg = reinterpret_cast<MSG*>(lParam);
        if (AfxPreTranslateMessage(pMsg)) {
            // Used up: the loop gets a message that does nothing.
            pMsg->message = WM_NULL;
            pMsg->wParam = 0;
            pMsg->lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

} // namespace

void AttachThreadHook()
{
    if (t_nUsers++ == 0)
        t_hHook = SetWindowsHookExA(WH_GETMESSAGE, &GetMessageProc, nullptr, GetCurrentThreadId());
}

void DetachThreadHook()
{
    if (--t_nUsers == 0 && t_hHook != nullptr) {
        UnhookWindowsHookEx(t_hHook);
        t_hHook = nullptr;
    }
}

void DeleteWhenIdle(CWnd* pWnd)
{
    // The window's own WM_NCDESTROY is the one message allowed in hand.
    if (AfxMessageDepth() <= 1) {
        delete pWnd;
        return;
    }
    if (t_pPendingDeletes == nullptr)
        t_pPendingDeletes = new std::vector<CWnd*>;
    t_pPendingDeletes->push_back(pWnd);
}
