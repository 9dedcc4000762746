// A parent of the class library offers its children's notifications back to
// them first; a plain Win32 parent does not. Without that the control could
// not hold back the picker class's NM_KILLFOCUS when the focus only moves on
// into its edit child. tempicor.dll puts the offer in front of the parent's
// window procedure while the control's window lives.
#pragma once

#include "Wnd.h"

// FALSE when hWndParent cannot be subclassed (another thread's window).
BOOL StartParentReflection(CWnd* pControl, HWND hWndParent);
void StopParentReflection(CWnd* pControl, HWND hWndParent);
