#include "ThreadHook.h"

#include <vector>

#include "MessageLoop.h"

namespace {

thread_local HHOOK t_hHook = nullptr;
thread_local int t_nUsers = 0;
thread_local std::vector<CWnd*> t_pendingDeletes;

void DeletePending()
{
    // Deleting may add to the list (a control that owns others): take it whole.
    while (!t_pendingDeletes.empty()) {
        std::vector<CWnd*> pending;
        pending.swap(t_pendingDeletes);
        for (CWnd* pWnd : pending)
            delete pWnd;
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
    t_pendingDeletes.push_back(pWnd);
}
