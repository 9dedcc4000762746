/* The example's dialog: a date typed into a Tempicor control. */
#ifndef DATE_DIALOG_H
#define DATE_DIALOG_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* For DialogBoxParam with the template IDD_DATE_DIALOG. Ends with IDOK once
 * the text is a date (the date written to the SYSTEMTIME that lParam of
 * WM_INITDIALOG points to, when it is not NULL), or with IDCANCEL. */
INT_PTR CALLBACK DateDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

#ifdef __cplusplus
}
#endif

#endif
