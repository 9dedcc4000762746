// Controls of tempicor.dll on several user-interface threads at once.
#include <windows.h>

#include <gtest/gtest.h>

#include "ControlThreads.h"
#include "Tempicor.h"
#include "TempicorWin32.h"

TEST(Threads, FourThreadsMakeUseAndDestroyControlsSideBySide)
{
    constexpr int kThreads = 4;
    constexpr int kControls = 1000;
    const ControlThreadsRun run = {
        kThreads, kControls,
        [](HWND hWndParent, const RECT& rect) {
            // The parent comes from the run rather than from this test because TempicorCreate
            // refuses a parent that another thread made, with ERROR_INVALID_THREAD_ID. Each call
            // therefore needs a parent window that belongs to the thread making the control.
            return TempicorCreate(WS_VISIBLE | WS_TABSTOP, &rect, hWndParent, 42);
        },
        [](HWND hControl) { DestroyWindow(hControl); }};
    const ControlThreadsFigures figures = MeasureControlThreads(run, GetModuleHandleA("tempicor.dll"));
    ExpectAllDoneAndNothingLeft(run, figures, sizeof(CTempicor));
}
