// The demo's main dialog created modeless from its own template, so that a
// test drives it with real input while the test itself keeps running. Its
// OnInitDialog runs as in the program, and the control re-creates itself
// before each test starts.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Input.h"
#include "Pump.h"
#include "Resource.h"
#include "TempicorDemoDlg.h"
#include "TempicorEditCtrl.h"

inline std::string WindowText(HWND hWnd)
{
    char text[512] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

class DemoDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_TEMPICORDEMO_DIALOG));
        PumpUntilIdle();
        ASSERT_NE(dlg.m_dateEdit.GetEditCtrl(), nullptr) << "the control has not re-created itself";
    }

    void TearDown() override
    {
        if (dlg.m_hWnd != nullptr)
            dlg.DestroyWindow();
        PumpUntilIdle();
    }

    HWND Item(int nID) const { return dlg.GetDlgItem(nID); }
    HWND ControlEdit() const { return dlg.m_dateEdit.GetEditCtrl()->m_hWnd; }
    bool IsChecked(int nID) const { return SendMessageA(Item(nID), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        const int count = dlg.m_listNotify.GetCount();
        for (int i = 0; i < count; ++i)
            lines.emplace_back(dlg.m_listNotify.GetText(i).GetString());
        return lines;
    }

    // A real left click in the middle of a control of the dialog.
    void Click(int nID)
    {
        RECT rect;
        GetClientRect(Item(nID), &rect);
        ClickAt(Item(nID), rect.right / 2, rect.bottom / 2);
    }

    // Real typing into the control's edit child.
    void TypeIntoControl(std::string_view text)
    {
        SetFocus(ControlEdit());
        TypeText(text);
    }

    CTempicorDemoDlg dlg;
};
