/*
 * Retrieves the thread's messages, either waiting for one or draining the queue. Both ways share
 * AfxDispatchThreadMessage, which dispatches only what no window object consumed. Both repost
 * WM_QUIT for outer loops.
 */
#include "MessageLoop.h"

#include "Wnd.h"

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    const HWND hWndDesktop = GetDesktopWindow();
    // Thread messages have a null hwnd and skip the walk.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr && hWnd != hWndDesktop;
         hWnd = GetAncestor(hWnd, GA_PARENT)) {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
    }
    return FALSE;
}

void AfxDispatchThreadMessage(MSG& msg)
{
    if (!AfxPreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

BOOL AfxPumpMessage()
{
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    // GetMessageA returns -1 on failure, which also stops the caller's loop but posts no quit.
    if (got <= 0) {
        if (got == 0)
            PostQuitMessage(static_cast<int>(msg.wParam));
        return FALSE;
    }
    AfxDispatchThreadMessage(msg);
    return TRUE;
}

int AfxPumpPendingMessages()
{
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        AfxDispatchThreadMessage(msg);
        ++count;
    }
    return count;
}
