// The application object: InitInstance runs the main dialog modally as the
// main window and returns FALSE, so the program ends with the dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include "Pump.h"
#include "TempicorDemoApp.h"
#include "TempicorDemoDlg.h"

namespace {

// Looks at the running dialog from a timer and cancels it.
struct DialogWatcher {
    static inline CTempicorDemoApp* s_pApp = nullptr;
    static inline HWND s_hWndSeen = nullptr;
    static inline bool s_bMainWndIsDialog = false;

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        const HWND hWnd = FindWindowA(nullptr, "Tempicor Demo");
        if (hWnd == nullptr || !IsWindowVisible(hWnd))
            return;
        if (s_hWndSeen == nullptr) {
            s_hWndSeen = hWnd;
            auto* pDlg = dynamic_cast<CTempicorDemoDlg*>(s_pApp->m_pMainWnd);
            s_bMainWndIsDialog = pDlg != nullptr && pDlg->m_hWnd == hWnd;
        }
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    }
};

} // namespace

TEST(DemoApp, InitInstanceRunsTheDialogAsMainWindowAndEnds)
{
    CTempicorDemoApp app;
    DialogWatcher::s_pApp = &app;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &DialogWatcher::OnTimer);
    EXPECT_FALSE(app.InitInstance());
    KillTimer(nullptr, timer);
    PumpUntilIdle();

    EXPECT_NE(DialogWatcher::s_hWndSeen, nullptr) << "the dialog ran";
    EXPECT_TRUE(DialogWatcher::s_bMainWndIsDialog);
    EXPECT_FALSE(IsWindow(DialogWatcher::s_hWndSeen)) << "the dialog is gone";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(DemoApp, HelpCommandGoesToTheStandardHandler)
{
    CTempicorDemoApp app;
    EXPECT_TRUE(app.OnCmdMsg(57670, 0));
    EXPECT_FALSE(app.OnCmdMsg(57671, 0));
}
