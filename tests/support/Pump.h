// Running the class library's message loop from a test.
#pragma once

#include <windows.h>

// Handles queued, posted and input messages through the library's dispatch (so
// PreTranslateMessage sees each) until the queue has stayed empty for a few
// short waits. Gives up after a few seconds of steady traffic.
void PumpUntilIdle();

// While it lives, PumpUntilIdle (and so the input helpers) runs the loop of a
// plain Win32 program with one modeless dialog instead, as DialogBox runs
// its own: IsDialogMessage, else TranslateMessage and DispatchMessage.
class PlainDialogLoop {
public:
    explicit PlainDialogLoop(HWND hDlg);
    ~PlainDialogLoop();
    PlainDialogLoop(const PlainDialogLoop&) = delete;
    PlainDialogLoop& operator=(const PlainDialogLoop&) = delete;

private:
    HWND m_hOuter;
};
