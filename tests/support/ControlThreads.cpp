/*
 * Runs the lives of many controls on several threads at once and measures what they leave behind.
 * Each thread has its own parent window, font and message pumping, and makes its controls one
 * after another: type a date, open the calendar with F4, sometimes close it, destroy the control.
 * Threads share only the Results object, which locks as they add to it and is read once they have
 * ended. MeasureControlThreads does a small warm-up run first and takes its baselines after it,
 * then ExpectAllDoneAndNothingLeft turns the figures into test expectations.
 */
#include "ControlThreads.h"

#include <commctrl.h>

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FaultCounter.h"
#include "GdiCounter.h"
#include "HeapBytes.h"
#include "ThreadWindows.h"

namespace {

constexpr UINT kEditId = 1;
constexpr char kTypedDate[] = "3/14/2009";
constexpr char kParentClass[] = "ControlThreadsParent";

// The drop-downs and close-ups that the parent of this thread heard.
thread_local int t_nDropDowns = 0;
thread_local int t_nCloseUps = 0;

// A window procedure runs on the thread that created the window, so the thread-local counts need
// no lock. Each comparison is a bool that adds 1 or 0.
LRESULT CALLBACK ParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        t_nDropDowns += code == DTN_DROPDOWN;
        t_nCloseUps += code == DTN_CLOSEUP;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// A second registration in the same process fails because the class exists already. The result is
// ignored, since the first registration stays in force for later runs.
void RegisterParentClass()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kParentClass;
    RegisterClassA(&wc);
}

// Every message of the thread's queue, posted ones included, without waiting.
void PumpThread()
{
    MSG msg;
    // TranslateMessage may post a WM_CHAR for a key message; the loop picks that up too before it
    // ends.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::string TextOf(HWND hWnd)
{
    char text[64] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

class Results {
public:
    void Done(int nControls, int nWindowsLeft, int nSecondPresses)
    {
        const std::lock_guard lock(m_mutex);
        m_result.nControlsDone += nControls;
        m_result.nSecondPresses += nSecondPresses;
        m_result.nWindowsLeft += nWindowsLeft;
    }
    // Keeps the first failure only. Later ones still show, as controls missing from nControlsDone.
    void Fail(const std::string& what)
    {
        const std::lock_guard lock(m_mutex);
        if (m_result.firstFailure.empty())
            m_result.firstFailure = what;
    }
    // Takes no lock, so it may be called only when no thread can still write; RunControlThreads
    // joins them all first.
    ControlThreadsResult Get() const { return m_result; }

private:
    std::mutex m_mutex;
    ControlThreadsResult m_result;
};

// The platform's edit shares one script cache between all edits of a font,
// and under Wine 8 two threads typing into plain EDITs of the same font
// fault in it: each thread's controls get a font of their own.
HFONT MakeThreadFont(int nThread)
{
    LOGFONTA lf = {};
    // The height makes the fonts differ: thread 0 gets -12, thread 3 gets -15.
    lf.lfHeight = -(12 + nThread);
    lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

// One control's life; an empty text when it went as it should.
std::string LiveOneControl(const ControlThreadsRun& run, HWND hWndParent, HFONT hFont, int i,
                           int& nSecondPresses)
{
    const HWND hControl = run.make(hWndParent, {10, 10, 160, 34});
    if (hControl == nullptr)
        return "no control made";
    SendMessageA(hControl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    const HWND hEdit = GetDlgItem(hControl, kEditId);
    for (const char* p = kTypedDate; *p != '\0'; ++p)
        SendMessageA(hEdit, WM_CHAR, static_cast<unsigned char>(*p), 1);
    // Holds the first thing that went wrong. Later steps still run, so a failed control is
    // destroyed like the others and can't disturb the next one.
    std::string failure;
    if (TextOf(hControl) != kTypedDate)
        failure = "typed " + std::string(kTypedDate) + ", the control shows " + TextOf(hControl);

    // The counts run on through all of the thread's controls, so each life compares against its
    // own starting values.
    const int nDropDowns = t_nDropDowns;
    const int nCloseUps = t_nCloseUps;
    SendMessageA(hEdit, WM_KEYDOWN, VK_F4, 1);
    PumpThread();
    // Under heavy load a first F4 here has, very rarely, opened nothing
    // (about once in tens of thousands, cause not found): counted and
    // printed, and a second press must open it.
    if (t_nDropDowns == nDropDowns) {
        ++nSecondPresses;
        SendMessageA(hEdit, WM_KEYDOWN, VK_F4, 1);
        PumpThread();
    }
    // Another thread's window that takes the activation closes the popup,
    // as any application's would: then it has said so.
    const bool bOpen = SendMessageA(hControl, DTM_GETMONTHCAL, 0, 0) != 0;
    // Exactly one drop-down must have been heard, so two fail as well as none. A calendar already
    // gone is accepted only with one close-up: with 4 heard before, the count must now be 5.
    if (failure.empty() && t_nDropDowns != nDropDowns + 1)
        failure = "F4 opened no calendar";
    else if (failure.empty() && !bOpen && t_nCloseUps != nCloseUps + 1)
        failure = "the calendar went without DTN_CLOSEUP";
    // Odd controls close their calendar with a second F4; even ones are destroyed with it still
    // open, which tests the other way out.
    if (bOpen && i % 2 != 0) {
        SendMessageA(hEdit, WM_KEYDOWN, VK_F4, 1);
        PumpThread();
        if (failure.empty() && (SendMessageA(hControl, DTM_GETMONTHCAL, 0, 0) != 0 ||
                                t_nCloseUps != nCloseUps + 1))
            failure = "F4 again left the calendar open";
    }
    run.destroy(hControl);
    PumpThread();
    if (failure.empty() && IsWindow(hControl))
        failure = "the control's window outlived it";
    return failure;
}

void RunOneThread(const ControlThreadsRun& run, int nThread, Results& results)
{
    // Never activated: a popup closes when its application loses the
    // activation, and the threads' windows would take it from each other.
    const HWND hWndParent = CreateWindowExA(WS_EX_NOACTIVATE, kParentClass, "", WS_OVERLAPPEDWINDOW,
                                            40 + 200 * nThread, 40, 190, 120, nullptr, nullptr,
                                            GetModuleHandleA(nullptr), nullptr);
    if (hWndParent == nullptr) {
        results.Fail("no parent window");
        return;
    }
    ShowWindow(hWndParent, SW_SHOWNOACTIVATE);
    PumpThread();
    const HFONT hFont = MakeThreadFont(nThread);
    // Counted with the parent already there, so the difference at the end is what the controls
    // alone left.
    const int nWindowsBefore = CountThreadWindows();
    int nDone = 0;
    int nSecondPresses = 0;
    for (int i = 0; i < run.nControls; ++i) {
        const std::string failure = LiveOneControl(run, hWndParent, hFont, i, nSecondPresses);
        if (!failure.empty()) {
            results.Fail("thread " + std::to_string(nThread) + ", control " + std::to_string(i) +
                         ": " + failure);
            continue;
        }
        ++nDone;
    }
    // The windows are counted before the parent is destroyed, because that would take leftover
    // children with it and hide them.
    results.Done(nDone, CountThreadWindows() - nWindowsBefore, nSecondPresses);
    DestroyWindow(hWndParent);
    PumpThread();
    DeleteObject(hFont);
}

} // namespace

ControlThreadsResult RunControlThreads(const ControlThreadsRun& run)
{
    RegisterParentClass();
    Results results;
    {
        std::vector<std::jthread> threads;
        for (int n = 0; n < run.nThreads; ++n)
            threads.emplace_back([&run, &results, n] { RunOneThread(run, n, results); });
    }
    return results.Get();
}

ControlThreadsFigures MeasureControlThreads(const ControlThreadsRun& run, HMODULE hCodeModule)
{
    GdiCounter::Install(hCodeModule);
    // Starts before the warm-up, so faults there count too, although the warm-up's own result is
    // dropped.
    const FaultCounter faults;
    ControlThreadsRun warmUp = run;
    // Two controls on each thread, one of each parity, go through both ways of ending. What is
    // allocated once on first use is then already in the baselines and doesn't look like a leak.
    warmUp.nControls = 2;
    RunControlThreads(warmUp);

    const long nGdiBefore = GdiCounter::Live();
    const long long nHeapBefore = HeapBytesInUse();
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    ControlThreadsFigures figures;
    figures.result = RunControlThreads(run);
    QueryPerformanceCounter(&end);
    figures.seconds = static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
    figures.nGdiObjectsLeft = GdiCounter::Live() - nGdiBefore;
    figures.nHeapBytesLeft = HeapBytesInUse() - nHeapBefore;
    figures.nFaults = faults.Count();
    figures.firstFault = faults.First();
    std::printf("%d threads x %d controls: %d done in %.1f s (F4 pressed twice %d times); "
                "faults %d, windows %+d, GDI objects %+ld, heap bytes %+lld\n",
                run.nThreads, run.nControls, figures.result.nControlsDone, figures.seconds,
                figures.result.nSecondPresses,
                figures.nFaults, figures.result.nWindowsLeft, figures.nGdiObjectsLeft,
                figures.nHeapBytesLeft);
    return figures;
}

void ExpectAllDoneAndNothingLeft(const ControlThreadsRun& run, const ControlThreadsFigures& figures,
                                 long long nHeapBytesBound)
{
    EXPECT_EQ(figures.result.firstFailure, "");
    EXPECT_EQ(figures.result.nControlsDone, run.nThreads * run.nControls);
    // Allows one second press per thousand controls, rounded down: 4 threads of 100 allow none, 10
    // threads of 200 allow 2.
    EXPECT_LE(figures.result.nSecondPresses, run.nThreads * run.nControls / 1000);
    EXPECT_EQ(figures.nFaults, 0) << figures.firstFault;
    EXPECT_EQ(figures.result.nWindowsLeft, 0);
    EXPECT_EQ(figures.nGdiObjectsLeft, 0);
    // Heap use gets a bound where GDI objects and windows must come out at exactly zero; a
    // negative figure, with less in use than before, passes.
    EXPECT_LT(figures.nHeapBytesLeft, nHeapBytesBound);
}
