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

// What bench dialogs heard.
struct Heard {
    long dateChanges = 0; // DTN_DATETIMECHANGE
    long newDates = 0;    // of those, each whose date differs from the one before
    long editChanges = 0; // EN_CHANGE
    long dropDowns = 0;   // DTN_DROPDOWN
    long closeUps = 0;    // DTN_CLOSEUP
};

class BenchDialog {
public:
    // Creates the dialog, visible, and runs its messages until idle.
    BenchDialog(FieldKind kind, MadeBy madeBy, int count);
    // Destroys it and runs the messages of its going.
    ~BenchDialog();
    BenchDialog(const BenchDialog&) = delete;
    BenchDialog& operator=(const BenchDialog&) = delete;

    HWND Dialog() const { return m_hDlg; }
    // What all bench dialogs together heard so far.
    static const Heard& Notifications() { return s_heard; }
    // The date field's own window.
    HWND Field(int index) const;
    // Whether every field is there, with the children of its kind, and on
    // the dialog's client area, where it is painted.
    bool IsComplete() const;

private:
    static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND hDlg);
    static void OnNotify(const NMHDR* pHeader);

    FieldKind m_kind;
    MadeBy m_madeBy;
    int m_count;
    HWND m_hDlg = nullptr;
    std::vector<std::unique_ptr<CTempicor>> m_controls;
    static inline Heard s_heard;
    static inline SYSTEMTIME s_lastDate = {};
};

// Gives a standard picker the edit and button children the control has.
void AddFloorChildren(HWND hWndPicker);

// Runs the thread's pending messages.
void PumpUntilIdle();
