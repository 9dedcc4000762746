// The thread's message loop. Every message is first offered to
// PreTranslateMessage of its target window's object and of each parent's up
// to the top-level window (a dialog's runs the dialog manager), and only then
// translated and dispatched.
#pragma once

#include "WindowsVersion.h"

// TRUE when some window's PreTranslateMessage consumed the message.
BOOL AfxPreTranslateMessage(MSG* pMsg);

// Pre-translates and dispatches one message.
void AfxDispatchThreadMessage(MSG& msg);

// Waits for one message and handles it; FALSE on WM_QUIT, which is posted
// again so that outer loops end too.
BOOL AfxPumpMessage();

// Handles every message already queued (without waiting); returns how many.
int AfxPumpPendingMessages();
