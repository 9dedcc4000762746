#include "Pump.h"

#include <windows.h>

#include "MessageLoop.h"

namespace {

thread_local HWND t_hPlainDialog = nullptr;

void Dispatch(MSG& msg)
{
    if (t_hPlainDialog == nullptr) {
        AfxDispatchThreadMessage(msg);
    } else if (!IsDialogMessageA(t_hPlainDialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Timers fire for as long as a window wants them (the caret, mouse tracking
// while the cursor rests on a control), so they never count as traffic.
bool IsTimer(UINT message)
{
    constexpr UINT kSystemTimer = 0x0118; // WM_SYSTIMER: caret blink, mouse tracking
    return message == WM_TIMER || message == kSystemTimer;
}

} // namespace

void PumpUntilIdle()
{
    // Input injected by SendInput and messages posted by other handlers can
    // arrive a moment after the queue first looks empty.
    constexpr int kQuietRounds = 3;
    constexpr DWORD kWaitMs = 10;
    constexpr DWORD kGiveUpMs = 5000;

    const DWORD start = GetTickCount();
    int quiet = 0;
    while (quiet < kQuietRounds && GetTickCount() - start < kGiveUpMs) {
        bool traffic = false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop that waits for it
                return;
            }
            Dispatch(msg);
            traffic = traffic || !IsTimer(msg.message);
        }
        if (traffic) {
            quiet = 0;
            continue;
        }
        ++quiet;
        MsgWaitForMultipleObjectsEx(0, nullptr, kWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

PlainDialogLoop::PlainDialogLoop(HWND hDlg) : m_hOuter(t_hPlainDialog)
{
    t_hPlainDialog = hDlg;
}

PlainDialogLoop::~PlainDialogLoop()
{
    t_hPlainDialog = m_hOuter;
}
