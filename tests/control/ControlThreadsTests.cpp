// Controls of the static library on several user-interface threads at once.
#include <windows.h>

#include <gtest/gtest.h>

#include "ControlThreads.h"
#include "Tempicor.h"

TEST(Threads, FourThreadsMakeUseAndDestroyControlsSideBySide)
{
    constexpr int kThreads = 4;
    constexpr int kControls = 1000;
    const ControlThreadsRun run = {
        kThreads, kControls,
        [](HWND hWndParent, const RECT& rect) -> HWND {
            auto* pControl = new CTempicor;
            if (!pControl->Create(WS_VISIBLE | WS_TABSTOP, rect, hWndParent, 42)) {
                delete pControl;
                return nullptr;
            }
            return pControl->m_hWnd;
        },
        // The handle's object, as this thread's own map finds it.
        [](HWND hControl) { delete CWnd::FromHandlePermanent(hControl); }};
    const ControlThreadsFigures figures = MeasureControlThreads(run, GetModuleHandleA(nullptr));
    ExpectAllDoneAndNothingLeft(run, figures, sizeof(CTempicor));
}
