// Several user-interface threads at once, each with a window of its own in
// which it makes controls one after another: types a date into each, drops
// it down (F4, the drop-down open or closed again at the end) and destroys
// it. For the threads' share of the library's state: a control of one thread
// must not see or break another's.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct ControlThreadsRun {
    int nThreads;
    int nControls; // per thread
    // Makes a control at rect in hWndParent; its window, or null.
    std::function<HWND(HWND hWndParent, const RECT& rect)> make;
    std::function<void(HWND hControl)> destroy;
};

struct ControlThreadsResult {
    int nControlsDone = 0;       // made, typed into, dropped down and destroyed as they should
    int nWindowsLeft = 0;        // windows the threads had more at the end than at the start
    int nSecondPresses = 0;      // drop-downs that took a second F4
    std::string firstFailure;    // what went wrong first, empty when nothing did
};

ControlThreadsResult RunControlThreads(const ControlThreadsRun& run);

// A run after a short one of the same threads (what the library and the
// platform make once), with what it left behind.
struct ControlThreadsFigures {
    ControlThreadsResult result;
    int nFaults = 0;
    std::string firstFault;
    long nGdiObjectsLeft = 0; // of hCodeModule's own code
    long long nHeapBytesLeft = 0;
    double seconds = 0;
};

// hCodeModule: the module that holds the control's code (the program, or
// tempicor.dll), whose GDI objects are counted. Prints the figures.
ControlThreadsFigures MeasureControlThreads(const ControlThreadsRun& run, HMODULE hCodeModule);

// Every control went as it should, nothing faulted, and windows and GDI
// objects are back where they started; the heap too, but for fewer bytes
// than nHeapBytesBound (a control's object left behind is more).
void ExpectAllDoneAndNothingLeft(const ControlThreadsRun& run, const ControlThreadsFigures& figures,
                                 long long nHeapBytesBound);
