/* A dialog procedure that hosts the control: the template's date-time
 * picker is taken over in WM_INITDIALOG; from then on the dialog talks to
 * the control with messages and hears from it through WM_NOTIFY and
 * WM_COMMAND, as from the standard picker. */
#include "DateDialog.h"

#include <Tempicor/TempicorWin32.h>

#include "DateDialogIds.h"

static void ShowDateState(HWND hDlg)
{
    const BOOL fDate = Tempicor_IsValidDateString(GetDlgItem(hDlg, IDC_DATE), NULL);
    SetDlgItemTextA(hDlg, IDC_DATE_STATE, fDate ? "This is a date." : "This is not a date.");
}

static BOOL OnInitDialog(HWND hDlg, LPARAM lParam)
{
    HWND hwndDate = TempicorTakeOver(GetDlgItem(hDlg, IDC_DATE));
    if (hwndDate == NULL) {
        EndDialog(hDlg, -1);
        return FALSE;
    }
    SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
    /* Digits and the date separator only; the drop-down button's pictures
       come from this program's resources. */
    Tempicor_SetValidCharsOnly(hwndDate, TRUE);
    Tempicor_SetValidChars(hwndDate, "");
    Tempicor_SetButtonBitmaps(hwndDate, GetModuleHandleA(NULL), IDB_DROPDOWN,
                              IDB_DROPDOWN_DISABLED);
    ShowDateState(hDlg);
    return TRUE; /* the focus goes to the first control: the date */
}

static void OnOk(HWND hDlg)
{
    HWND hwndDate = GetDlgItem(hDlg, IDC_DATE);
    SYSTEMTIME *pDate = (SYSTEMTIME *)GetWindowLongPtrA(hDlg, DWLP_USER);
    SYSTEMTIME st;
    if (!Tempicor_IsValidDateString(hwndDate, NULL)) {
        MessageBeep(MB_ICONEXCLAMATION);
        SetFocus(hwndDate);
        return;
    }
    if (pDate != NULL && DateTime_GetSystemtime(hwndDate, &st) == GDT_VALID)
        *pDate = st;
    EndDialog(hDlg, IDOK);
}

static void OnCommand(HWND hDlg, int nId, int nCode)
{
    switch (nId) {
    case IDOK:
        OnOk(hDlg);
        break;
    case IDCANCEL:
        EndDialog(hDlg, IDCANCEL);
        break;
    case IDC_READ_ONLY:
        if (nCode == BN_CLICKED)
            Tempicor_SetReadOnly(GetDlgItem(hDlg, IDC_DATE),
                                 IsDlgButtonChecked(hDlg, IDC_READ_ONLY) == BST_CHECKED);
        break;
    }
}

static void OnNotify(HWND hDlg, const NMHDR *pHdr)
{
    if (pHdr->idFrom == IDC_DATE && pHdr->code == DTN_DATETIMECHANGE)
        ShowDateState(hDlg);
}

INT_PTR CALLBACK DateDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        return OnInitDialog(hDlg, lParam);
    case WM_COMMAND:
        OnCommand(hDlg, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY:
        OnNotify(hDlg, (const NMHDR *)lParam);
        return FALSE;
    }
    return FALSE;
}
