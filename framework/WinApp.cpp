/*
 * Keeps a global pointer to the application object while that object lives, and supplies default
 * steps for start, loop and exit. Run pumps until AfxPumpMessage reports the end and then returns
 * what ExitInstance gives.
 */
#include "WinApp.h"

#include "MessageLoop.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // If a later object has taken over the pointer, it stays as it is.
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    while (AfxPumpMessage()) {
    }
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return 0;
}

void CWinApp::OnHelp()
{
    // The program ships no help file; the beep tells the user that no help
    // is available.
    MessageBeep(MB_ICONASTERISK);
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_pApp != nullptr && g_pApp->m_hInstance != nullptr ? g_pApp->m_hInstance
                                                                : GetModuleHandleA(nullptr);
}
