/* A program as an MS toolchain makes it: compiled for the MSVC target and
 * linked by an MS-style linker against tempicor.lib, with no C run time and
 * no Windows SDK, so it declares the few functions it calls. It ends with 0
 * when all went as expected, else with the number of the first step that
 * did not:
 *   1  tempicor.dll has no version resource
 *   2  its version is not TEMPICOR_VERSION_MAJOR.MINOR.PATCH
 *   3  TempicorTakeOver(NULL) did not fail with ERROR_INVALID_WINDOW_HANDLE
 *   4  TempicorCreate made no control
 *   5  the control took a date for none, or none for a date */
typedef void *HANDLE;
typedef HANDLE HWND, HMODULE, HRSRC, HGLOBAL;
typedef unsigned int UINT;
typedef unsigned long DWORD;
typedef int BOOL;
typedef unsigned short WCHAR;
typedef struct {
    long left, top, right, bottom;
} RECT;
#ifdef _WIN64
typedef unsigned long long WPARAM;
typedef long long LPARAM, LRESULT;
#else
typedef unsigned int WPARAM;
typedef long LPARAM, LRESULT;
#endif

#define WINAPI __stdcall
#define IMPORT __declspec(dllimport)
#define RT_VERSION ((const WCHAR *)16)
#define VS_VERSION_INFO ((const WCHAR *)1)
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define WS_VISIBLE 0x10000000L
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define TPCM_ISVALIDDATESTRINGW 0x3005

IMPORT HWND WINAPI TempicorTakeOver(HWND hwndPicker);
IMPORT HWND WINAPI TempicorCreate(DWORD dwStyle, const RECT *prcPosition, HWND hwndParent, UINT nId);

IMPORT HMODULE WINAPI GetModuleHandleW(const WCHAR *pszModule);
IMPORT HRSRC WINAPI FindResourceW(HMODULE hModule, const WCHAR *pszName, const WCHAR *pszType);
IMPORT HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResource);
IMPORT void *WINAPI LockResource(HGLOBAL hData);
IMPORT DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResource);
IMPORT DWORD WINAPI GetLastError(void);
IMPORT void WINAPI ExitProcess(UINT uExitCode);
IMPORT HWND WINAPI CreateWindowExW(DWORD dwExStyle, const WCHAR *pszClass, const WCHAR *pszName,
                                   DWORD dwStyle, int x, int y, int cx, int cy, HWND hwndParent,
                                   HANDLE hMenu, HANDLE hInstance, void *pParam);
IMPORT LRESULT WINAPI SendMessageW(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
IMPORT BOOL WINAPI DestroyWindow(HWND hwnd);

/* VS_FIXEDFILEINFO: its signature, then the file version's two halves. */
static int HasVersion(const DWORD *pWords, DWORD nWords)
{
    const DWORD dwWantMs = (TEMPICOR_VERSION_MAJOR << 16) | TEMPICOR_VERSION_MINOR;
    const DWORD dwWantLs = (DWORD)TEMPICOR_VERSION_PATCH << 16;
    DWORD i;
    for (i = 0; i + 3 < nWords; ++i) {
        if (pWords[i] == 0xFEEF04BDUL)
            return pWords[i + 2] == dwWantMs && pWords[i + 3] == dwWantLs;
    }
    return 0;
}

static UINT Run(void)
{
    static const WCHAR kStatic[] = {'S', 't', 'a', 't', 'i', 'c', 0};
    static const WCHAR kDll[] = {'t', 'e', 'm', 'p', 'i', 'c', 'o', 'r', '.', 'd', 'l', 'l', 0};
    static const WCHAR kDate[] = {'1', '2', '/', '1', '3', '/', '2', '0', '0', '8', 0};
    static const WCHAR kWord[] = {'h', 'e', 'l', 'l', 'o', 0};
    const RECT rc = {10, 10, 160, 34};
    const HMODULE hDll = GetModuleHandleW(kDll);
    const HRSRC hVersion = FindResourceW(hDll, VS_VERSION_INFO, RT_VERSION);
    HWND hParent, hControl;
    BOOL fDate, fWord;

    if (hVersion == 0)
        return 1;
    if (!HasVersion((const DWORD *)LockResource(LoadResource(hDll, hVersion)),
                    SizeofResource(hDll, hVersion) / sizeof(DWORD)))
        return 2;
    if (TempicorTakeOver(0) != 0 || GetLastError() != ERROR_INVALID_WINDOW_HANDLE)
        return 3;
    hParent = CreateWindowExW(0, kStatic, kStatic, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                              0, 0, 0, 0);
    hControl = TempicorCreate(WS_VISIBLE, &rc, hParent, 1);
    if (hControl == 0)
        return 4;
    fDate = (BOOL)SendMessageW(hControl, TPCM_ISVALIDDATESTRINGW, 0, (LPARAM)kDate);
    fWord = (BOOL)SendMessageW(hControl, TPCM_ISVALIDDATESTRINGW, 0, (LPARAM)kWord);
    DestroyWindow(hParent);
    return fDate && !fWord ? 0 : 5;
}

void MsLinkHostStart(void)
{
    ExitProcess(Run());
}
