// Windows that record the notifications and commands they receive, in order,
// after the class library has offered them back to their senders
// (reflection): what a parent of a control really gets to see.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dialog.h"
#include "TestDialogIds.h"
#include "Wnd.h"

struct Notification {
    UINT message = 0;      // WM_NOTIFY or WM_COMMAND
    int code = 0;          // NMHDR::code, or HIWORD(wParam) of a command
    UINT id = 0;           // NMHDR::idFrom, or LOWORD(wParam) of a command
    HWND sender = nullptr; // NMHDR::hwndFrom, or lParam of a command
    // Copied from the NMDATETIMECHANGE of a DTN_DATETIMECHANGE; zero otherwise.
    DWORD dwFlags = 0;
    SYSTEMTIME st = {};
};

// "DTN_DATETIMECHANGE", "EN_CHANGE", ... or the number.
std::string NotificationCodeName(UINT message, int code);
// One line: message, code name, id, sender and, for a date change, the date.
std::string Describe(const Notification& n);

// NM_CUSTOMDRAW is not recorded: it is paint traffic.
class NotificationLog {
public:
    void RecordNotify(LPARAM lParam);
    void RecordCommand(WPARAM wParam, LPARAM lParam);

    void Clear() { m_entries.clear(); }
    const std::vector<Notification>& Entries() const { return m_entries; }
    // The entries whose id is nID, in order.
    NotificationLog From(UINT nID) const;

    // The whole log against the table: message, code, id and sender of each
    // entry (the date of a date change is not compared; read Entries()).
    testing::AssertionResult Matches(const std::vector<Notification>& expected) const;

private:
    std::vector<Notification> m_entries;
};

// A visible top-level window of our own (400 x 300 at 50, 50, dialog
// coloured), created on construction, to place controls on.
class RecordingParent : public CWnd {
public:
    RecordingParent();

    NotificationLog log;
    // Answers a WM_NOTIFY after it is recorded (default: the base class).
    std::function<BOOL(NMHDR* pHdr, LRESULT* pResult)> onNotify;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnEraseBkgnd(HDC hDC);
    DECLARE_MESSAGE_MAP()
};

// A test dialog template (TestDialogIds.h) as a modeless dialog: Create()
// shows it. The hooks let a test bind controls and set them up.
class RecordingDialog : public CDialog {
public:
    explicit RecordingDialog(UINT nIDTemplate = IDD_TEST_DIALOG);
    BOOL Create(CWnd* pParentWnd = nullptr);

    NotificationLog log;
    // Run by DoDataExchange, e.g. DDX_Control(pDX, IDC_TEST_PICKER, control).
    std::function<void(CDataExchange* pDX)> onDataExchange;
    // Run by OnInitDialog after the controls are bound.
    std::function<void()> onInitDialog;

    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    UINT m_nIDTemplate;
};
