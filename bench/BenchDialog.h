// A dialog with a number of date fields of one kind, made the way a host
// makes them: from an in-memory template whose pickers a CTempicor takes
// over (as DDX_Control does), or by Create during the dialog's
// initialisation. The kinds: the control, the standard picker, and the
// floor: a standard picker given by plain code the two children the
// control must have, an EDIT and a BUTTON.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

class CTempicor;

enum class FieldKind { Control, Picker, Floor };
enum class MadeBy { Template, Create };

class BenchDialog {
public:
    // Creates the dialog, visible, and runs its messages until idle.
    BenchDialog(FieldKind kind, MadeBy madeBy, int count);
    // Destroys it and runs the messages of its going.
    ~BenchDialog();
    BenchDialog(const BenchDialog&) = delete;
    BenchDialog& operator=(const BenchDialog&) = delete;

    HWND Dialog() const { return m_hDlg; }
    // DTN_DATETIMECHANGE and EN_CHANGE that any bench dialog heard so far.
    static long Changes() { return s_nChanges; }
    // The date field's own window.
    HWND Field(int index) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND hDlg);

    FieldKind m_kind;
    MadeBy m_madeBy;
    int m_count;
    HWND m_hDlg = nullptr;
    std::vector<std::unique_ptr<CTempicor>> m_controls;
    static inline long s_nChanges = 0;
};

// Gives a standard picker the edit and button children the control has.
void AddFloorChildren(HWND hWndPicker);

// Runs the thread's pending messages.
void PumpUntilIdle();
