// A picture of the control in the look in force: four controls showing a
// date, without and with the drop-down bitmaps, each enabled and disabled,
// labelled on the left.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "Pump.h"
#include "Recording.h"
#include "Screenshot.h"
#include "Tempicor.h"

// Builds a parent window with a label and a control per row, lets the messages settle and returns
// what SaveScreenshot makes of the name. An override of the look must be in force before the call,
// since the controls are created here.
template <class Control = CTempicor>
std::string SaveLookScreenshot(const std::string& name)
{
    struct Row {
        const char* label;
        bool bitmaps;
        bool enabled;
    };
    constexpr std::array<Row, 4> kRows = {{
        {"plain", false, true},
        {"plain, disabled", false, false},
        {"bitmaps", true, true},
        {"bitmaps, disabled", true, false},
    }};

    RecordingParent parent;
    SetWindowTextA(parent, name.c_str());
    // Declared after the parent, so the controls are destroyed before it.
    std::array<std::unique_ptr<Control>, 4> controls;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // Row 2 gives y = 100: its label starts at 104, its control spans 100 to 126.
        const int y = 20 + static_cast<int>(i) * 40;
        CreateWindowExA(0, "STATIC", kRows[i].label, WS_CHILD | WS_VISIBLE, 10, y + 4, 130, 20,
                        parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        controls[i] = std::make_unique<Control>();
        if (kRows[i].bitmaps)
            controls[i]->SetButtonBitmaps(130, 131);
        controls[i]->Create(WS_VISIBLE | WS_TABSTOP, {150, y, 274, y + 26}, &parent,
                            1000 + static_cast<UINT>(i));
        controls[i]->SetWindowText("12/13/2008");
        controls[i]->EnableWindow(kRows[i].enabled);
    }
    // A fixed pointer position keeps hover drawing from varying between runs.
    SetCursorPos(0, 0);
    PumpUntilIdle();
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpUntilIdle();
    return SaveScreenshot(name);
}
