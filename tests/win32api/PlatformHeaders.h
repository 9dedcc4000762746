// The platform headers whose message numbers the control's messages must
// stay clear of; the build lists their WM_*, EM_*, DTM_* and CCM_* macros.
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>
