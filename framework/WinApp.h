// The application object: exactly one per program, run by the entry point.
#pragma once

#include "MessageMap.h"

class CWnd;

// The standard help command, handled by CWinApp::OnHelp where a message map
// routes it.
inline constexpr UINT ID_HELP = 0xE146; // 57670

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // FALSE ends the program right away (after ExitInstance).
    virtual BOOL InitInstance();
    // The message loop; returns the exit code.
    virtual int Run();
    virtual int ExitInstance();

    // Standard handler for ID_HELP.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCSTR m_pszAppName;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
// The module whose resources the program loads (the executable).
HINSTANCE AfxGetInstanceHandle();
