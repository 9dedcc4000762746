// What a piece of work costs besides time: the messages it sends and
// dispatches on this thread, and the windows and process-heap bytes alive.
#pragma once

#include <windows.h>

// Counts, while it lives, the messages sent to windows of this thread
// (WH_CALLWNDPROC) and those taken from its queue (WH_GETMESSAGE).
class MessageCount {
public:
    MessageCount();
    ~MessageCount();
    MessageCount(const MessageCount&) = delete;
    MessageCount& operator=(const MessageCount&) = delete;

    long Total() const { return s_nSent + s_nPosted; }

private:
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GetMsgProc(int nCode, WPARAM wParam, LPARAM lParam);
    static inline long s_nSent = 0;
    static inline long s_nPosted = 0;
    HHOOK m_hCallWnd;
    HHOOK m_hGetMsg;
};

// Windows of this thread, top-level and children.
long ThreadWindows();

// Bytes in use in all heaps of the process. Under Wine the window
// structures and GDI objects are not among them.
long long HeapBytesInUse();
