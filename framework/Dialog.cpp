/*
 * Creates dialogs from templates and runs them modally on the library's own message pump. DoModal
 * disables the owner, creates the window and pumps until EndDialog, usually reached from a command
 * handler, clears m_bModalRunning. WM_INITDIALOG leads through OnInitDialog and UpdateData to
 * DoDataExchange, where a derived class can bind its controls.
 */
#include "Dialog.h"

#include <windows.h>

#include <commctrl.h>

#include "MessageLoop.h"
#include "WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, OnInitDialogMessage)
    ON_COMMAND(IDOK, OnOKCommand)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
END_MESSAGE_MAP()

namespace {
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE; // everything is handled through the window procedure
}
} // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs on every UpdateData, so a control attached earlier has to be skipped
    // here.
    if (rControl.m_hWnd != nullptr)
        return;
    if (HWND hWndControl = pDX->m_pDlgWnd->GetDlgItem(nIDC))
        rControl.SubclassWindow(hWndControl);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

HWND CDialog::CreateFromTemplate(HWND hWndParent)
{
    // Templates may hold common controls such as the date-time picker.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    CWindowCreationHook hook(this, hWndParent, nullptr);
    CreateDialogParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), hWndParent,
                       &NoDialogProc, 0);
    return m_hWnd;
}

// A modal dialog without a parent of its own is owned by the application's
// main window, which it disables while it runs.
HWND CDialog::GetModalOwner() const
{
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->m_hWnd;
    const CWinApp* app = AfxGetApp();
    const CWnd* pMainWnd = app != nullptr ? app->m_pMainWnd : nullptr;
    return pMainWnd != nullptr && pMainWnd != this ? pMainWnd->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal()
{
    const HWND hWndParent = GetModalOwner();
    // An owner that is already disabled, say by an outer modal dialog, stays disabled on return.
    const bool disableParent = hWndParent != nullptr && ::IsWindowEnabled(hWndParent);
    if (disableParent)
        ::EnableWindow(hWndParent, FALSE);

    m_nModalResult = -1;
    // Set before creation because OnInitDialog may already call EndDialog; the dialog is then
    // neither shown nor pumped.
    m_bModalRunning = true;
    if (CreateFromTemplate(hWndParent) != nullptr) {
        if (m_bModalRunning && !(GetStyle() & WS_VISIBLE))
            ShowWindow(SW_SHOWNORMAL);
        // WM_QUIT ends the loop too, leaving the result at -1 unless EndDialog has set one.
        while (m_bModalRunning && AfxPumpMessage()) {
        }
    }
    m_bModalRunning = false;

    // Windows passes over disabled windows when it picks the next active one, so the owner is
    // enabled before the dialog is destroyed.
    if (disableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (m_hWnd != nullptr) {
        if (hWndParent != nullptr && GetActiveWindow() == m_hWnd)
            SetActiveWindow(hWndParent);
        DestroyWindow();
    }
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr) != nullptr;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bModalRunning = false;
    // The window is only hidden: DoModal destroys it once the loop has ended, so the handler
    // calling this still has a live window.
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
}

LRESULT CDialog::OnInitDialogMessage(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    // An override has to call this base version before it uses controls bound by DDX_Control.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx = {bSaveAndValidate, this};
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // Commands the dialog does not handle go on to the application.
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // IsDialogMessageA handles keys such as Tab and Esc; TRUE means the message is done and must
    // not be dispatched again.
    return m_hWnd != nullptr && IsDialogMessageA(m_hWnd, pMsg);
}
