// Compiled, never run (CheckCallWidth.cmake): the call forms take texts of
// the width that UNICODE chooses; TEMPICOR_OTHER_WIDTH_IN_<call> gives that
// call a text of the other width, which must not compile.
#include <Tempicor/TempicorWin32.h>

#if defined(UNICODE) != defined(TEMPICOR_OTHER_WIDTH_IN_ISVALIDDATESTRING)
#define DATE_TEXT L"1/2/2024"
#else
#define DATE_TEXT "1/2/2024"
#endif
#if defined(UNICODE) != defined(TEMPICOR_OTHER_WIDTH_IN_SETVALIDCHARS)
#define CHARS_TEXT L"0123456789/"
#else
#define CHARS_TEXT "0123456789/"
#endif

BOOL AskAndSet(HWND hwnd)
{
    return Tempicor_IsValidDateString(hwnd, DATE_TEXT) && Tempicor_SetValidChars(hwnd, CHARS_TEXT);
}
