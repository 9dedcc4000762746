/* The example program: one dialog; it ends with 0 when a date was entered
 * and confirmed, 1 when it was cancelled, 2 when the dialog could not run. */
#include <windows.h>

#include <commctrl.h>

#include "DateDialog.h"
#include "DateDialogIds.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR pszCmdLine, int nCmdShow)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    SYSTEMTIME date = {0};
    INT_PTR nResult;
    (void)hPrevInstance;
    (void)pszCmdLine;
    (void)nCmdShow;

    InitCommonControlsEx(&icc);
    nResult = DialogBoxParamA(hInstance, MAKEINTRESOURCEA(IDD_DATE_DIALOG), NULL, DateDialogProc,
                              (LPARAM)&date);
    if (nResult == IDOK)
        return 0;
    return nResult == IDCANCEL ? 1 : 2;
}
