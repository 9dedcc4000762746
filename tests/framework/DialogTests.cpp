// Dialogs from the test template: DoModal runs its own loop until a command
// ends it and returns EndDialog's result; OnInitDialog exchanges data in,
// OK exchanges it out; Escape and Enter typed by the user end a dialog.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dialog.h"
#include "Input.h"
#include "Pump.h"
#include "Recording.h"
#include "TestDialogIds.h"

namespace {

// Runs an action once, from the dialog's own message loop, soon after the
// dialog shows.
std::function<void()> g_timerAction;

void CALLBACK RunTimerAction(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    KillTimer(hWnd, idEvent);
    if (g_timerAction)
        g_timerAction();
}

// Ends a modal dialog that a fault left running, so that the test fails
// with kStuck instead of hanging.
constexpr int kStuck = -2;
CDialog* g_pWatchedDialog = nullptr;

void CALLBACK EndStuckDialog(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    KillTimer(nullptr, idEvent);
    if (g_pWatchedDialog != nullptr)
        g_pWatchedDialog->EndDialog(kStuck);
}

class ModalWatchdog {
public:
    explicit ModalWatchdog(CDialog& dialog) : m_timer(SetTimer(nullptr, 0, 5000, &EndStuckDialog))
    {
        g_pWatchedDialog = &dialog;
    }
    ~ModalWatchdog()
    {
        KillTimer(nullptr, m_timer);
        g_pWatchedDialog = nullptr;
    }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

private:
    UINT_PTR m_timer;
};

TEST(CDialogDoModal, EndsWithTheCommandThatClosesIt)
{
    const struct {
        const char* what;
        UINT command;
        INT_PTR result;
        std::vector<std::string> exchanges;
    } cases[] = {
        {"OK", IDOK, IDOK, {"load", "save"}},
        {"Cancel", IDCANCEL, IDCANCEL, {"load"}},
    };
    for (const auto& c : cases) {
        RecordingDialog dialog;
        std::vector<std::string> exchanges;
        dialog.onDataExchange = [&](CDataExchange* pDX) {
            exchanges.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
        };
        dialog.onInitDialog = [&] {
            // Posted: handled by the modal loop once the dialog is up.
            dialog.PostMessage(WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED));
        };
        ModalWatchdog watchdog(dialog);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        EXPECT_EQ(exchanges, c.exchanges) << c.what;
        EXPECT_EQ(dialog.m_hWnd, nullptr) << c.what;
    }
}

TEST(CDialogDoModal, DisablesItsParentWhileItRuns)
{
    RecordingParent parent;
    CDialog modal(IDD_TEST_DIALOG, &parent);
    bool parentEnabledInside = true;
    HWND owner = nullptr;
    g_timerAction = [&] {
        parentEnabledInside = parent.IsWindowEnabled();
        owner = GetWindow(GetActiveWindow(), GW_OWNER);
        PressKey(VK_ESCAPE);
    };
    // A thread timer: it fires inside the modal loop.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &RunTimerAction);
    ASSERT_NE(timer, 0u);
    ModalWatchdog watchdog(modal);
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_FALSE(parentEnabledInside);
    EXPECT_EQ(owner, parent.m_hWnd);
    EXPECT_TRUE(parent.IsWindowEnabled());
    g_timerAction = nullptr;
}

TEST(CDialogDoModal, MissingTemplateFailsAndLeavesTheParentEnabled)
{
    constexpr UINT kNoSuchTemplate = 9999;
    RecordingParent parent;
    CDialog modal(kNoSuchTemplate, &parent);
    EXPECT_EQ(modal.DoModal(), -1);
    EXPECT_EQ(modal.m_hWnd, nullptr);
    EXPECT_TRUE(parent.IsWindowEnabled());

    CDialog modeless(kNoSuchTemplate);
    EXPECT_FALSE(modeless.Create(kNoSuchTemplate, &parent));
    EXPECT_EQ(modeless.m_hWnd, nullptr);
}

TEST(CDialogDoModal, EscapeTypedByTheUserCancels)
{
    RecordingDialog dialog;
    HWND hWndCancel = nullptr;
    g_timerAction = [] { PressKey(VK_ESCAPE); };
    dialog.onInitDialog = [&] {
        hWndCancel = dialog.GetDlgItem(IDCANCEL);
        SetTimer(dialog, 1, 20, &RunTimerAction);
    };
    ModalWatchdog watchdog(dialog);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.log.From(IDCANCEL).Matches({{WM_COMMAND, BN_CLICKED, IDCANCEL, hWndCancel}}));
    g_timerAction = nullptr;
}

TEST(CDialogModeless, KeysTypedByTheUserEndIt)
{
    const struct {
        const char* what;
        WORD vk;
        UINT command;
        std::vector<std::string> exchanges;
    } cases[] = {
        {"Escape", VK_ESCAPE, IDCANCEL, {"load"}},
        {"Enter", VK_RETURN, IDOK, {"load", "save"}},
    };
    for (const auto& c : cases) {
        RecordingDialog dialog;
        std::vector<std::string> exchanges;
        dialog.onDataExchange = [&](CDataExchange* pDX) {
            exchanges.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
        };
        ASSERT_TRUE(dialog.Create()) << c.what;
        const HWND hWndEdit = dialog.GetDlgItem(IDC_TEST_EDIT);
        SetFocus(hWndEdit);
        PumpUntilIdle();
        ASSERT_TRUE(IsWindowVisible(dialog)) << c.what;
        dialog.log.Clear();

        PressKey(c.vk);
        const HWND hWndButton = dialog.GetDlgItem(c.command);
        EXPECT_TRUE(dialog.log.From(c.command).Matches({{WM_COMMAND, BN_CLICKED, c.command, hWndButton}})) << c.what;
        EXPECT_EQ(exchanges, c.exchanges) << c.what;
        // EndDialog hides a modeless dialog; it stays until destroyed.
        EXPECT_FALSE(IsWindowVisible(dialog)) << c.what;
        EXPECT_TRUE(IsWindow(dialog)) << c.what;
    }
}

} // namespace
