// Dialogs from resource templates, run modally with the class library's own
// message loop (so PreTranslateMessage sees every message), and data exchange
// that binds template controls to objects.
#pragma once

#include "Wnd.h"

class CDialog;

struct CDataExchange {
    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
};

// Attaches rControl to the dialog's control nIDC (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog until EndDialog; returns its result, -1 when the
    // dialog could not be created. Without a parent, the application's main
    // window (if it is another window) owns the dialog and is disabled.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless (it stays until destroyed).
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // The general Create of every window stays callable beside this one.
    using CWnd::Create;

    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    HWND GetModalOwner() const;
    HWND CreateFromTemplate(HWND hWndParent);
    LRESULT OnInitDialogMessage(WPARAM wParam, LPARAM lParam);
    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    bool m_bModalRunning = false;
    INT_PTR m_nModalResult = -1;
};
