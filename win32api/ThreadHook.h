// What a thread with controls needs from tempicor.dll when its message loops
// are the host's (DialogBox's own, or any other): a WH_GETMESSAGE hook that
// offers each message taken from the queue to the controls' PreTranslateMessage
// first, as the class library's own loop does, and that frees the objects of
// controls whose window went while their code was still running.
#pragma once

#include "Wnd.h"

// Counted per thread: the hook is in place while some control object exists.
void AttachThreadHook();
void DetachThreadHook();

// Deletes pWnd, whose window is gone, once no message of the library is
// being handled on this thread (at once when none is).
void DeleteWhenIdle(CWnd* pWnd);
