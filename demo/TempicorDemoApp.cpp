#include "TempicorDemoApp.h"

#include "TempicorDemoDlg.h"

BEGIN_MESSAGE_MAP(CTempicorDemoApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CTempicorDemoApp::CTempicorDemoApp() = default;

CTempicorDemoApp::~CTempicorDemoApp() = default;

BOOL CTempicorDemoApp::InitInstance()
{
    {
        CTempicorDemoDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
    }
    // The dialog object is gone; nothing may reach it through the main window.
    m_pMainWnd = nullptr;
    // FALSE: the program ends instead of entering a message loop.
    return FALSE;
}
