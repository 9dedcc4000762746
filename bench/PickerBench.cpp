// Speed and memory of the control against the platform's own date-time
// picker, measured in the same run and reported as ratios (control / picker).
// Run it with scripts/bench.sh.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "MessageLoop.h"
#include "Tempicor.h"
#include "Wnd.h"

namespace {

constexpr int kRepetitions = 7;

double Seconds(const std::function<void()>& work)
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median of several runs, so that one slow run does not decide.
double MedianSeconds(const std::function<void()>& work)
{
    std::vector<double> runs;
    for (int i = 0; i < kRepetitions; ++i)
        runs.push_back(Seconds(work));
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Bytes in use in all heaps of the process: the platform's controls and our
// objects allocate there (Wine reports no private bytes of its own).
SIZE_T HeapBytesInUse()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    SIZE_T total = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                total += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return total;
}

// One kind of picker window on a parent: the platform's or ours.
struct Kind {
    const char* name;
    std::function<HWND(HWND hWndParent, int index)> create;
    std::function<void()> destroyAll;
};

class Bench {
public:
    Bench()
    {
        const RECT rect = {0, 0, 600, 400};
        m_parent.CreateEx(0, AfxGenericWndClass(), "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect,
                          static_cast<HWND>(nullptr), 0);
    }

    Kind Platform()
    {
        return {"picker",
                [this](HWND hWndParent, int index) {
                    HWND hWnd = CreateWindowExA(0, DATETIMEPICK_CLASSA, nullptr,
                                                WS_CHILD | WS_VISIBLE, 10, 10 + index % 10, 150, 22,
                                                hWndParent, reinterpret_cast<HMENU>(100 + index),
                                                GetModuleHandleA(nullptr), nullptr);
                    m_platform.push_back(hWnd);
                    return hWnd;
                },
                [this] {
                    for (HWND hWnd : m_platform)
                        DestroyWindow(hWnd);
                    m_platform.clear();
                }};
    }

    Kind Ours()
    {
        return {"control",
                [this](HWND, int index) {
                    auto control = std::make_unique<CTempicor>();
                    const RECT rect = {10, 10 + index % 10, 160, 32 + index % 10};
                    control->Create(WS_CHILD | WS_VISIBLE, rect, &m_parent, 100 + index);
                    HWND hWnd = control->m_hWnd;
                    m_ours.push_back(std::move(control));
                    return hWnd;
                },
                [this] { m_ours.clear(); }};
    }

    HWND Parent() const { return m_parent.m_hWnd; }

private:
    CWnd m_parent;
    std::vector<HWND> m_platform;
    std::vector<std::unique_ptr<CTempicor>> m_ours;
};

void Report(const char* what, double picker, double control, const char* unit)
{
    std::printf("%-44s picker %10.3f %-3s control %10.3f %-3s ratio %6.2f\n", what, picker, unit,
                control, unit, picker > 0 ? control / picker : 0.0);
}

} // namespace

int main()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    Bench bench;
    const Kind kinds[2] = {bench.Platform(), bench.Ours()};

    constexpr int kWindows = 100;
    double createMs[2];
    double kibPerWindow[2];
    for (int k = 0; k < 2; ++k) {
        createMs[k] = 1000.0 * MedianSeconds([&] {
            for (int i = 0; i < kWindows; ++i)
                kinds[k].create(bench.Parent(), i);
            AfxPumpPendingMessages();
            kinds[k].destroyAll();
            AfxPumpPendingMessages();
        }) / kWindows;
        const SIZE_T before = HeapBytesInUse();
        for (int i = 0; i < kWindows; ++i)
            kinds[k].create(bench.Parent(), i);
        AfxPumpPendingMessages();
        kibPerWindow[k] = static_cast<double>(HeapBytesInUse() - before) / 1024.0 / kWindows;
        kinds[k].destroyAll();
        AfxPumpPendingMessages();
    }
    Report("create and destroy one window", createMs[0], createMs[1], "ms");
    Report("heap memory of one window", kibPerWindow[0], kibPerWindow[1], "KiB");

    constexpr int kRoundTrips = 2000;
    double roundTripUs[2];
    for (int k = 0; k < 2; ++k) {
        const HWND hWnd = kinds[k].create(bench.Parent(), 0);
        AfxPumpPendingMessages();
        roundTripUs[k] = 1e6 * MedianSeconds([&] {
            for (int i = 0; i < kRoundTrips; ++i) {
                SYSTEMTIME st = {2008, 3, 0, static_cast<WORD>(1 + i % 28), 0, 0, 0, 0};
                SendMessageA(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
                SendMessageA(hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
            }
        }) / kRoundTrips;
        kinds[k].destroyAll();
        AfxPumpPendingMessages();
    }
    Report("DTM_SETSYSTEMTIME + DTM_GETSYSTEMTIME", roundTripUs[0], roundTripUs[1], "us");
    return 0;
}
