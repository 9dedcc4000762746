// The demo's application object: runs the main dialog modally and ends the
// program when it closes.
#pragma once

#include "WinApp.h"

class CTempicorDemoApp : public CWinApp {
public:
    CTempicorDemoApp();
    ~CTempicorDemoApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
