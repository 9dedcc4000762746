// The C example as the program it is: started on its own, typed into with
// real keys from this process, and ended by them. Its exit code says how its
// dialog ended (0: a date confirmed, 1: cancelled).
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// TEMPICOR_EXAMPLE_EXE names the program (one built against the installed
// package); by default it is the one copied next to this program.
std::string ExamplePath()
{
    char path[MAX_PATH] = "";
    if (GetEnvironmentVariableA("TEMPICOR_EXAMPLE_EXE", path, MAX_PATH) > 0)
        return path;
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text = path;
    return text.substr(0, text.find_last_of("\\/") + 1) + "date_dialog_example.exe";
}

struct FindDialog {
    DWORD dwProcessId;
    HWND hDlg;
};

bool IsDialogOf(HWND hWnd, DWORD dwProcessId)
{
    DWORD dwOwner = 0;
    GetWindowThreadProcessId(hWnd, &dwOwner);
    char szClass[16] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    return dwOwner == dwProcessId && IsWindowVisible(hWnd) && lstrcmpA(szClass, "#32770") == 0;
}

BOOL CALLBACK FindProc(HWND hWnd, LPARAM lParam)
{
    auto* pFind = reinterpret_cast<FindDialog*>(lParam);
    if (!IsDialogOf(hWnd, pFind->dwProcessId))
        return TRUE;
    pFind->hDlg = hWnd;
    return FALSE;
}

// The process's dialog once it is on screen; null if the process ends first
// or a minute goes by. A starting process can be idle before its dialog
// shows, so the windows are looked at again on every short wait.
HWND WaitForDialog(HANDLE hProcess, DWORD dwProcessId)
{
    FindDialog find = {dwProcessId, nullptr};
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000) {
        EnumWindows(&FindProc, reinterpret_cast<LPARAM>(&find));
        if (find.hDlg != nullptr || WaitForSingleObject(hProcess, 20) == WAIT_OBJECT_0)
            break;
    }
    return find.hDlg;
}

// Each character as the key of the keyboard layout that types it (no
// character here needs Shift), then the keys.
void PressKeys(const std::string& text, std::initializer_list<WORD> keys)
{
    std::vector<WORD> all;
    for (char ch : text)
        all.push_back(LOBYTE(VkKeyScanA(ch)));
    all.insert(all.end(), keys);
    for (WORD vk : all) {
        INPUT inputs[2] = {};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = vk;
            input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
        }
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
    }
}

// Runs the example, presses the keys in its dialog, returns its exit code.
DWORD RunWithKeys(const std::string& text, std::initializer_list<WORD> keys)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string command = "\"" + ExamplePath() + "\"";
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        ADD_FAILURE() << "cannot start " << command << ": error " << GetLastError();
        return ~0u;
    }
    const HWND hDlg = WaitForDialog(pi.hProcess, pi.dwProcessId);
    EXPECT_NE(hDlg, nullptr);
    // Its loop waits for input once the dialog has the focus.
    WaitForInputIdle(pi.hProcess, 60000);
    SetForegroundWindow(hDlg);
    PressKeys(text, keys);

    DWORD dwExitCode = ~0u;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &dwExitCode);
    else
        TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return dwExitCode;
}

} // namespace

TEST(ExampleProgram, ADateTypedAndConfirmedEndsItWithZero)
{
    EXPECT_EQ(RunWithKeys("7/4/2021", {VK_RETURN}), 0u);
}

TEST(ExampleProgram, EnterWithoutADateKeepsItAndEscapeCancels)
{
    EXPECT_EQ(RunWithKeys("7", {VK_RETURN, VK_ESCAPE}), 1u);
}
