/* Tempicor for any Win32 program: the control in tempicor.dll, used through
 * its window handle and messages, as a common control is. Plain C; no class
 * of any class library appears here.
 *
 * A control is a window of the class "SysDateTimePick32" that answers the
 * picker's DTM_* messages and sends its DTN_* and NM_* notifications, plus
 * the TPCM_* messages below. Its object lives as long as its window: the
 * host destroys the window (or its dialog) and deletes nothing.
 *
 * All calls and messages belong to the thread that owns the control's
 * window; several threads may have controls. In a thread with a control,
 * tempicor.dll watches the messages that the thread's loops take from the
 * queue (GetMessage, PeekMessage with PM_REMOVE), so that Esc and Enter
 * close an open calendar in any loop, DialogBox's own included.
 *
 * Free the DLL only when no control is left: then it leaves nothing behind
 * and may be loaded again. A control alive when the DLL goes faults at its
 * next message. */
#ifndef TEMPICOR_WIN32_H
#define TEMPICOR_WIN32_H

#include <windows.h>

/* The DTN_* and NM_* notifications a control sends, and their structures. */
#include <commctrl.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef TEMPICOR_BUILDING_DLL
#define TEMPICORAPI __declspec(dllexport)
#else
#define TEMPICORAPI __declspec(dllimport)
#endif

/* Takes over a date-time picker window, such as one of a dialog template
 * (call it in WM_INITDIALOG with GetDlgItem); the control starts without
 * text. The window keeps its handle unless its style holds bits that the
 * picker acts on (DTS_UPDOWN, DTS_SHOWNONE, DTS_APPCANPARSE, a format other
 * than the short date, 0x0800): such a picker is replaced by a new window
 * with the same id, place, style, font and tab position. Either way the
 * take-over is complete on return: use the returned handle from then on.
 * Returns NULL, changing nothing, and sets the last error to
 *   ERROR_INVALID_WINDOW_HANDLE  hwndPicker is null or not a window,
 *   ERROR_INVALID_THREAD_ID      the window belongs to another thread,
 *   ERROR_INVALID_PARAMETER      the window is not of the class "SysDateTimePick32",
 *   ERROR_ALREADY_EXISTS         the window is already a Tempicor control,
 * or to the system's error (ERROR_CANNOT_MAKE when it names none) when the
 * new window or a child of it cannot be created; the picker is then still
 * the plain picker it was. */
TEMPICORAPI HWND WINAPI TempicorTakeOver(HWND hwndPicker);

/* Creates a control as a child of hwndParent: dwStyle (WS_CHILD is added;
 * WS_VISIBLE, WS_TABSTOP, WS_DISABLED, DTS_RIGHTALIGN and the read-only bit
 * 0x0800 are read), the rectangle in the parent's client coordinates, and
 * the control id. Returns its window, or NULL with the last error set to
 *   ERROR_INVALID_WINDOW_HANDLE  hwndParent is null or not a window,
 *   ERROR_INVALID_THREAD_ID      the parent belongs to another thread,
 *   ERROR_INVALID_PARAMETER      prcPosition is null,
 * or to the system's error when the window cannot be created. */
TEMPICORAPI HWND WINAPI TempicorCreate(DWORD dwStyle, const RECT* prcPosition, HWND hwndParent,
                                       UINT nId);

/* Messages, one for each operation of the control. They lie in
 * TPCM_FIRST..TPCM_LAST, clear of the WM_*, EM_*, DTM_* and CCM_* messages
 * and of the control's own private messages WM_USER+1 and WM_USER+2. A
 * plain date-time picker answers them with 0. */
#define TPCM_FIRST 0x3000
#define TPCM_LAST 0x301F

/* wParam 0; lParam: LPCSTR, the text to test, or NULL (or "") for the
 * control's own text. Returns TRUE when the text is a date in the user's
 * short-date form, FALSE otherwise. TPCM_ISVALIDDATESTRINGW takes an
 * LPCWSTR, converted to the thread's ANSI code page, in which the control
 * reads its own text. */
#define TPCM_ISVALIDDATESTRING (TPCM_FIRST + 0)
#define TPCM_ISVALIDDATESTRINGW (TPCM_FIRST + 5)

/* wParam: TRUE to refuse typed characters outside the allowed set, FALSE
 * to accept all; lParam 0. Returns TRUE. */
#define TPCM_SETVALIDCHARSONLY (TPCM_FIRST + 1)

/* wParam 0; lParam: LPCSTR, the allowed characters; "" is the digits and
 * the locale's date separator. The control keeps a copy. Returns TRUE;
 * FALSE, changing nothing, when lParam is NULL. TPCM_SETVALIDCHARSW takes
 * an LPCWSTR, converted to the thread's ANSI code page, in which the
 * control reads its own text. */
#define TPCM_SETVALIDCHARS (TPCM_FIRST + 2)
#define TPCM_SETVALIDCHARSW (TPCM_FIRST + 6)

/* wParam: TRUE for read-only mode (no typing; Up, Down, F4 and the
 * calendar still change the date), FALSE to end it; lParam 0. Returns TRUE. */
#define TPCM_SETREADONLY (TPCM_FIRST + 3)

/* wParam: MAKEWPARAM(normal bitmap id, disabled bitmap id); 0 for the
 * normal id removes the pictures (the usual arrow shows), 0 for the
 * disabled id uses the normal one. lParam: the HINSTANCE of the module
 * whose bitmap resources these are; it must stay loaded while the control
 * lives. Returns TRUE; FALSE, changing nothing, when an id other than 0
 * names no bitmap of that module (a NULL module has none). */
#define TPCM_SETBUTTONBITMAPS (TPCM_FIRST + 4)

/* The messages as calls; each gives the message's result (TRUE or FALSE,
 * as above), and may be used as a statement. They take their arguments'
 * own types, so a text of the other character width does not compile.
 * Tempicor_IsValidDateString and Tempicor_SetValidChars are the wide forms
 * when UNICODE is defined, the ANSI forms otherwise. */
static __inline BOOL Tempicor_IsValidDateStringA(HWND hwnd, LPCSTR pszText)
{
    return (BOOL)SendMessageA(hwnd, TPCM_ISVALIDDATESTRING, 0, (LPARAM)pszText);
}
static __inline BOOL Tempicor_IsValidDateStringW(HWND hwnd, LPCWSTR pszText)
{
    return (BOOL)SendMessageW(hwnd, TPCM_ISVALIDDATESTRINGW, 0, (LPARAM)pszText);
}
static __inline BOOL Tempicor_SetValidCharsA(HWND hwnd, LPCSTR pszChars)
{
    return (BOOL)SendMessageA(hwnd, TPCM_SETVALIDCHARS, 0, (LPARAM)pszChars);
}
static __inline BOOL Tempicor_SetValidCharsW(HWND hwnd, LPCWSTR pszChars)
{
    return (BOOL)SendMessageW(hwnd, TPCM_SETVALIDCHARSW, 0, (LPARAM)pszChars);
}
static __inline BOOL Tempicor_SetValidCharsOnly(HWND hwnd, BOOL fOn)
{
    return (BOOL)SendMessageA(hwnd, TPCM_SETVALIDCHARSONLY, (WPARAM)fOn, 0);
}
static __inline BOOL Tempicor_SetReadOnly(HWND hwnd, BOOL fReadOnly)
{
    return (BOOL)SendMessageA(hwnd, TPCM_SETREADONLY, (WPARAM)fReadOnly, 0);
}
static __inline BOOL Tempicor_SetButtonBitmaps(HWND hwnd, HINSTANCE hModule, UINT nIdBitmap,
                                               UINT nIdBitmapDisabled)
{
    return (BOOL)SendMessageA(hwnd, TPCM_SETBUTTONBITMAPS,
                              MAKEWPARAM((WORD)nIdBitmap, (WORD)nIdBitmapDisabled), (LPARAM)hModule);
}
#ifdef UNICODE
#define Tempicor_IsValidDateString Tempicor_IsValidDateStringW
#define Tempicor_SetValidChars Tempicor_SetValidCharsW
#else
#define Tempicor_IsValidDateString Tempicor_IsValidDateStringA
#define Tempicor_SetValidChars Tempicor_SetValidCharsA
#endif

#ifdef __cplusplus
}
#endif

#endif /* TEMPICOR_WIN32_H */
