// tempicor.dll loaded, used and freed again and again in one process, as a
// host that loads it on demand does: nothing of it may stay behind, and
// nothing of its start or end may run library loads under the system's
// loader lock. This program does not link the DLL; it loads it by name.
#include <windows.h>

#include <commctrl.h>
#include <winternl.h> // UNICODE_STRING

#include <string>

#include <gtest/gtest.h>

#include "CalendarDay.h"
#include "FaultCounter.h"
#include "ImportRouting.h"
#include "Input.h"
#include "Pump.h"
#include "TempicorWin32.h"

namespace {

constexpr char kDllName[] = "tempicor.dll";
constexpr int kEditId = 1; // the control's edit child
constexpr char kPopupClass[] = "TempicorFrameworkWnd";

// ---------------------------------------------------------------------------
// Library loads made by the DLL's own code, told apart by whether the host's
// LoadLibrary or FreeLibrary of the DLL is running: the DLL's start and end
// (its static objects and DllMain) run inside those, under the loader lock.

bool g_bInLoaderCall = false;
int g_nLoadsUnderLoaderLock = 0;
int g_nLoadsOnUse = 0;
int g_nDllsWatched = 0;

decltype(&LoadLibraryA) g_pfnLoadLibraryA = nullptr;
decltype(&LoadLibraryExA) g_pfnLoadLibraryExA = nullptr;
decltype(&LoadLibraryW) g_pfnLoadLibraryW = nullptr;
decltype(&FreeLibrary) g_pfnFreeLibrary = nullptr;

void CountLoad()
{
    ++(g_bInLoaderCall ? g_nLoadsUnderLoaderLock : g_nLoadsOnUse);
}

HMODULE WINAPI WatchedLoadLibraryA(LPCSTR pszName)
{
    CountLoad();
    return g_pfnLoadLibraryA(pszName);
}

HMODULE WINAPI WatchedLoadLibraryExA(LPCSTR pszName, HANDLE hFile, DWORD dwFlags)
{
    CountLoad();
    return g_pfnLoadLibraryExA(pszName, hFile, dwFlags);
}

HMODULE WINAPI WatchedLoadLibraryW(LPCWSTR pszName)
{
    CountLoad();
    return g_pfnLoadLibraryW(pszName);
}

BOOL WINAPI WatchedFreeLibrary(HMODULE hModule)
{
    CountLoad();
    return g_pfnFreeLibrary(hModule);
}

// The system's notification of a DLL mapped in, before its start runs.
struct DllLoadedData {
    ULONG flags;
    const UNICODE_STRING* pFullName;
    const UNICODE_STRING* pBaseName;
    PVOID pBase;
    ULONG cbImage;
};
using PfnDllNotification = VOID(CALLBACK*)(ULONG reason, const DllLoadedData* pData, PVOID pContext);
using PfnLdrRegisterDllNotification = LONG(NTAPI*)(ULONG flags, PfnDllNotification pfn,
                                                   PVOID pContext, PVOID* pCookie);
constexpr ULONG kDllLoaded = 1;

VOID CALLBACK OnDllNotification(ULONG reason, const DllLoadedData* pData, PVOID)
{
    if (reason != kDllLoaded)
        return;
    const std::wstring name(pData->pBaseName->Buffer, pData->pBaseName->Length / sizeof(WCHAR));
    if (lstrcmpiW(name.c_str(), L"tempicor.dll") != 0)
        return;
    const auto hDll = static_cast<HMODULE>(pData->pBase);
    RouteImport(hDll, "LoadLibraryA", g_pfnLoadLibraryA, &WatchedLoadLibraryA);
    RouteImport(hDll, "LoadLibraryExA", g_pfnLoadLibraryExA, &WatchedLoadLibraryExA);
    RouteImport(hDll, "LoadLibraryW", g_pfnLoadLibraryW, &WatchedLoadLibraryW);
    RouteImport(hDll, "FreeLibrary", g_pfnFreeLibrary, &WatchedFreeLibrary);
    ++g_nDllsWatched;
}

// ---------------------------------------------------------------------------
// The host: a plain window that counts the drop-downs it hears.

int g_nDropDowns = 0;
int g_nCloseUps = 0;
int g_nPosted = 0;

LRESULT CALLBACK HostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        g_nDropDowns += code == DTN_DROPDOWN;
        g_nCloseUps += code == DTN_CLOSEUP;
    }
    if (message == WM_APP)
        ++g_nPosted;
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

HWND MakeHost()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "DllReloadHost";
    RegisterClassA(&wc);
    const HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      50, 50, 400, 300, nullptr, nullptr, wc.hInstance, nullptr);
    SetForegroundWindow(hWnd);
    PumpUntilIdle();
    return hWnd;
}

template <typename F>
F Export(HMODULE hDll, const char* pszName)
{
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(hDll, pszName)));
}

std::string TextOf(HWND hWnd)
{
    char text[64] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// Opens the control's calendar with F4 and picks the 15th by a click; what
// went wrong, or an empty text.
std::string DropDownAndPick(HWND hHost, HWND hControl)
{
    const int nDropDowns = g_nDropDowns;
    const int nCloseUps = g_nCloseUps;
    SendMessageA(GetDlgItem(hControl, kEditId), WM_KEYDOWN, VK_F4, 1);
    PumpUntilIdle();
    const auto hMonthCal = reinterpret_cast<HWND>(SendMessageA(hControl, DTM_GETMONTHCAL, 0, 0));
    if (hMonthCal == nullptr || g_nDropDowns != nDropDowns + 1 ||
        !IsWindowVisible(GetParent(hMonthCal)))
        return "no popup";
    const auto day = FindCalendarDay(hMonthCal, 15);
    if (!day)
        return "no 15th on show";
    POINT pt = day->pt;
    MapWindowPoints(hMonthCal, hHost, &pt, 1);
    ClickAt(hHost, pt.x, pt.y);
    if (SendMessageA(hControl, DTM_GETMONTHCAL, 0, 0) != 0 || g_nCloseUps != nCloseUps + 1)
        return "the pick left the popup open";
    if (TextOf(hControl).find("/15/") == std::string::npos)
        return "picked the 15th, the control shows " + TextOf(hControl);
    return "";
}

} // namespace

TEST(DllReload, TwentyCyclesOfLoadUseAndFreeLeaveNothingBehind)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    ASSERT_EQ(GetModuleHandleA(kDllName), nullptr) << "this program must not link the DLL";
    const auto pfnRegister = Export<PfnLdrRegisterDllNotification>(GetModuleHandleA("ntdll.dll"),
                                                                   "LdrRegisterDllNotification");
    ASSERT_NE(pfnRegister, nullptr);
    PVOID pCookie = nullptr;
    ASSERT_EQ(pfnRegister(0, &OnDllNotification, nullptr, &pCookie), 0);

    const HWND hHost = MakeHost();
    const FaultCounter faults;
    constexpr int kCycles = 20;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        g_bInLoaderCall = true;
        const HMODULE hDll = LoadLibraryA(kDllName);
        g_bInLoaderCall = false;
        ASSERT_NE(hDll, nullptr);
        const auto pfnTakeOver = Export<decltype(&TempicorTakeOver)>(hDll, "TempicorTakeOver");
        const auto pfnCreate = Export<decltype(&TempicorCreate)>(hDll, "TempicorCreate");
        ASSERT_NE(pfnTakeOver, nullptr);
        ASSERT_NE(pfnCreate, nullptr);

        const HWND hPicker = CreateWindowExA(0, DATETIMEPICK_CLASSA, "", WS_CHILD | WS_VISIBLE, 10,
                                             10, 150, 24, hHost, reinterpret_cast<HMENU>(100),
                                             GetModuleHandleA(nullptr), nullptr);
        const HWND hTaken = pfnTakeOver(hPicker);
        const RECT rect = {10, 50, 160, 74};
        const HWND hMade = pfnCreate(WS_VISIBLE | WS_TABSTOP, &rect, hHost, 101);
        ASSERT_NE(hTaken, nullptr);
        ASSERT_NE(hMade, nullptr);
        PumpUntilIdle();
        EXPECT_EQ(DropDownAndPick(hHost, hTaken), "") << "taken over";
        EXPECT_EQ(DropDownAndPick(hHost, hMade), "") << "made";

        DestroyWindow(hTaken);
        DestroyWindow(hMade);
        PumpUntilIdle();
        WNDCLASSA wc = {};
        EXPECT_FALSE(GetClassInfoA(hDll, kPopupClass, &wc)) << "the popup's class is left registered";

        g_bInLoaderCall = true;
        EXPECT_TRUE(FreeLibrary(hDll));
        g_bInLoaderCall = false;
        EXPECT_EQ(GetModuleHandleA(kDllName), nullptr) << "the DLL stayed loaded";
        PumpUntilIdle();
    }
    EXPECT_EQ(g_nDllsWatched, kCycles);
    EXPECT_EQ(g_nLoadsUnderLoaderLock, 0);
    // The check sees the DLL's loads at all: the first control of each
    // cycle loads the visual-styles library.
    EXPECT_GE(g_nLoadsOnUse, kCycles);

    // The host's window and its message loop carry on.
    EXPECT_TRUE(SetWindowTextA(hHost, "still here"));
    EXPECT_EQ(TextOf(hHost), "still here");
    PostMessageA(hHost, WM_APP, 0, 0);
    PumpUntilIdle();
    EXPECT_EQ(g_nPosted, 1);
    EXPECT_EQ(faults.Count(), 0) << faults.First();
    DestroyWindow(hHost);
}
