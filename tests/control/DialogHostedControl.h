// A CTempicor bound to the test dialog's template picker (id 1000) by data
// exchange, as a dialog written for the standard picker would host it. The
// hooks run on the bare template window before it is bound, and during the
// dialog's initialisation after it is bound.
#pragma once

#include <windows.h>

#include <functional>

#include "Pump.h"
#include "Recording.h"
#include "Tempicor.h"
#include "TestDialogIds.h"

// The two ways the control takes the template picker over: a picker made as
// the control would make its own window is completed in place; one made
// with a style that the picker acts on (a check box here) is replaced by a
// new window.
enum class TakeOver { InPlace, NewWindow };

inline const char* NameOf(TakeOver path)
{
    return path == TakeOver::InPlace ? "InPlace" : "NewWindow";
}

// TEMPICOR_TEST_TAKEOVER=new-window runs a test program's dialogs on the
// second way; the default is the first.
inline TakeOver TakeOverOfThisRun()
{
    char value[32] = "";
    GetEnvironmentVariableA("TEMPICOR_TEST_TAKEOVER", value, sizeof value);
    return lstrcmpA(value, "new-window") == 0 ? TakeOver::NewWindow : TakeOver::InPlace;
}

struct DialogHostedControl {
    explicit DialogHostedControl(TakeOver path = TakeOverOfThisRun())
        : DialogHostedControl(path == TakeOver::InPlace ? IDD_TEST_DIALOG : IDD_TEST_DIALOG_SHOWNONE, path)
    {
    }
    // Another template of the test dialogs.
    explicit DialogHostedControl(UINT nIDTemplate, TakeOver path = TakeOver::InPlace)
        : dialog(nIDTemplate), takeOver(path)
    {
    }

    RecordingDialog dialog;
    CTempicor control; // declared after the dialog: goes first
    HWND hWndTemplate = nullptr;
    const TakeOver takeOver;

    // Before DDX_Control, on the template window (no CTempicor yet); it may
    // replace the window by another with the same id.
    std::function<void(HWND hWndTemplate)> beforeBind;
    // At the end of OnInitDialog, the control bound but not yet re-created.
    std::function<void()> onInitDialog;

    // Creates the dialog and runs its messages until the queue is idle.
    bool Open()
    {
        dialog.onDataExchange = [this](CDataExchange* pDX) {
            if (control.m_hWnd != nullptr)
                return;
            if (beforeBind)
                beforeBind(pDX->m_pDlgWnd->GetDlgItem(IDC_TEST_PICKER));
            hWndTemplate = pDX->m_pDlgWnd->GetDlgItem(IDC_TEST_PICKER);
            DDX_Control(pDX, IDC_TEST_PICKER, control);
        };
        dialog.onInitDialog = [this] {
            if (onInitDialog)
                onInitDialog();
        };
        if (!dialog.Create())
            return false;
        PumpUntilIdle();
        return control.m_hWnd != nullptr;
    }

    HWND Edit() const { return ::GetDlgItem(control.m_hWnd, CTempicor::kEditId); }
    HWND OtherEdit() const { return dialog.GetDlgItem(IDC_TEST_EDIT); }
};
