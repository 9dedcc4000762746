// The example's dialog (its procedure and template) run by the test as a
// plain Win32 program runs a modeless dialog: the loop is IsDialogMessage,
// TranslateMessage, DispatchMessage, with no class library of the test's in
// between. A wrapper in front of the example's dialog procedure records
// what reaches it.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>

#include "DateDialog.h"
#include "DateDialogIds.h"
#include "Pump.h"
#include "Recording.h"

inline std::string TextOf(HWND hWnd)
{
    char text[256] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

class DateDialogHost {
public:
    DateDialogHost()
    {
        t_pHost = this;
        m_hDlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_DATE_DIALOG),
                                    nullptr, &RecordingProc, reinterpret_cast<LPARAM>(&date));
        if (m_hDlg == nullptr)
            return;
        m_loop.emplace(m_hDlg);
        ShowWindow(m_hDlg, SW_SHOW);
        SetForegroundWindow(m_hDlg);
        PumpUntilIdle();
        log.Clear();
    }
    ~DateDialogHost()
    {
        if (m_hDlg != nullptr && IsWindow(m_hDlg))
            DestroyWindow(m_hDlg);
        PumpUntilIdle();
        m_loop.reset();
        t_pHost = nullptr;
    }
    DateDialogHost(const DateDialogHost&) = delete;
    DateDialogHost& operator=(const DateDialogHost&) = delete;

    HWND Dialog() const { return m_hDlg; }
    HWND Control() const { return GetDlgItem(m_hDlg, IDC_DATE); }
    HWND Edit() const { return GetDlgItem(Control(), 1); }
    HWND Button() const { return GetDlgItem(Control(), 2); }
    // The open calendar's month calendar, or null.
    HWND MonthCal() const
    {
        return reinterpret_cast<HWND>(SendMessageA(Control(), DTM_GETMONTHCAL, 0, 0));
    }
    std::string DateState() const { return TextOf(GetDlgItem(m_hDlg, IDC_DATE_STATE)); }
    NotificationLog FromControl() const { return log.From(IDC_DATE); }

    // The text set, the caret placed, nothing recorded.
    void Start(const char* pszText, int nCaret)
    {
        SetWindowTextA(Control(), pszText);
        SendMessageA(Edit(), EM_SETSEL, static_cast<WPARAM>(nCaret), nCaret);
        SetFocus(Edit());
        PumpUntilIdle();
        log.Clear();
    }

    Notification Command(int code) const { return {WM_COMMAND, code, IDC_DATE, Control()}; }
    Notification Notify(int code) const { return {WM_NOTIFY, code, IDC_DATE, Control()}; }
    Notification DateChange() const { return Notify(static_cast<int>(DTN_DATETIMECHANGE)); }

    NotificationLog log;
    SYSTEMTIME date = {};
    // Runs after the example's procedure on every message.
    std::function<void(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)> after;

private:
    static INT_PTR CALLBACK RecordingProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        DateDialogHost* pHost = t_pHost;
        if (pHost == nullptr)
            return DateDialogProc(hDlg, uMsg, wParam, lParam);
        if (uMsg == WM_NOTIFY)
            pHost->log.RecordNotify(lParam);
        else if (uMsg == WM_COMMAND)
            pHost->log.RecordCommand(wParam, lParam);
        const INT_PTR result = DateDialogProc(hDlg, uMsg, wParam, lParam);
        if (pHost->after)
            pHost->after(hDlg, uMsg, wParam, lParam);
        return result;
    }

    static inline thread_local DateDialogHost* t_pHost = nullptr;
    HWND m_hDlg = nullptr;
    std::optional<PlainDialogLoop> m_loop;
};
