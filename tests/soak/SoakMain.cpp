// tempicor_soak [--seed N] [--seconds S | --actions N] [--themed]
// Prints its seed first and its tally last; replaying a seed with the same
// number of actions (and the same exe, look and locale) repeats the run.
// Exits 1 when anything broke.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Exception.h"
#include "Soak.h"

namespace {

// A step that does not end within this many seconds is a hang: the
// watchdog reports the action and ends the run.
constexpr DWORD kHangSeconds = 30;

struct Watch {
    volatile LONG step = 0;
    const Soak* pSoak = nullptr;
    DWORD dwThread = 0;
};

// The focus window of the soak's thread and its ancestors, each with its
// class and whether it shows and takes input: what a hang waits in.
void PrintFocusChain(DWORD dwThread)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(dwThread, &info))
        return;
    std::printf("  focus");
    for (HWND hWnd = info.hwndFocus; hWnd != nullptr; hWnd = GetAncestor(hWnd, GA_PARENT)) {
        if (hWnd == GetDesktopWindow())
            break;
        char name[64] = "?";
        GetClassNameA(hWnd, name, sizeof name);
        const auto style = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
        std::printf(" <- %s id %d%s%s", name, GetDlgCtrlID(hWnd),
                    (style & WS_VISIBLE) ? "" : " hidden", (style & WS_DISABLED) ? " disabled" : "");
    }
    std::printf("\n");
}

DWORD WINAPI WatchSteps(LPVOID pParam)
{
    auto& watch = *static_cast<Watch*>(pParam);
    LONG last = -1;
    DWORD since = GetTickCount();
    for (;;) {
        Sleep(1000);
        if (watch.step != last) {
            last = watch.step;
            since = GetTickCount();
        } else if (GetTickCount() - since > kHangSeconds * 1000) {
            std::printf("hang: action %ld (%s) has not ended after %lu s\n", last + 1,
                        watch.pSoak->CurrentAction().c_str(), kHangSeconds);
            PrintFocusChain(watch.dwThread);
            std::fflush(stdout);
            ExitProcess(3);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    unsigned long long seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    long seconds = 0;
    long actions = 0;
    bool bThemed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "0";
        if (arg == "--seed")
            seed = std::strtoull(value, nullptr, 10), ++i;
        else if (arg == "--seconds")
            seconds = std::atol(value), ++i;
        else if (arg == "--actions")
            actions = std::atol(value), ++i;
        else if (arg == "--themed")
            bThemed = true;
        else {
            std::fprintf(stderr, "usage: tempicor_soak [--seed N] [--seconds S | --actions N] [--themed]\n");
            return 2;
        }
    }
    if (seconds == 0 && actions == 0)
        actions = 1000;

    std::printf("seed %llu%s, code page %u\n", seed, bThemed ? ", themed" : "", GetACP());
    std::fflush(stdout);
    // DTM_SETFORMAT's not-supported exception would otherwise wait on a
    // message box.
    long reports = 0;
    CScopedExceptionReporter reporter([&reports](const char*) { ++reports; });
    InstallSoakTheme(bThemed);

    SoakTally tally;
    {
        Soak soak(seed);
        Watch watch;
        watch.pSoak = &soak;
        watch.dwThread = GetCurrentThreadId();
        CloseHandle(CreateThread(nullptr, 0, &WatchSteps, &watch, 0, nullptr));
        const DWORD start = GetTickCount();
        while (actions != 0 ? soak.Tally().actions < actions
                            : static_cast<long>(GetTickCount() - start) < seconds * 1000) {
            soak.Step();
            InterlockedIncrement(&watch.step);
        }
        soak.Finish();
        tally = soak.Tally();
        const double elapsed = (GetTickCount() - start) / 1000.0;
        std::printf("seed %llu: %ld actions in %.0f s (%.0f a second), %ld controls, "
                    "%ld exceptions reported, %ld button handles alive again as other objects\n",
                    seed, tally.actions, elapsed, elapsed > 0 ? tally.actions / elapsed : 0.0,
                    tally.lives, reports, tally.handlesBack);
    }
    std::printf("seed %llu: %ld faults, %ld invariant breaks, %ld leaks\n", seed, tally.faults,
                tally.breaks, tally.leaks);
    std::fflush(stdout);
    return tally.faults == 0 && tally.breaks == 0 && tally.leaks == 0 ? 0 : 1;
}
