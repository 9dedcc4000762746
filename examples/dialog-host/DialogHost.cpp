// A dialog that hosts the control the way any program would, and checks
// that a date typed into it reaches the dialog as DTN_DATETIMECHANGE.
#include <cstdio>

#include <Tempicor/Dialog.h>
#include <Tempicor/Tempicor.h>
#include <Tempicor/WinApp.h>

#include "Resource.h"

namespace {

// Posted from OnInitDialog: runs once the control has replaced the
// template's window by its own.
constexpr UINT UWM_TYPEDATE = WM_APP + 1;

bool SameDate(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

} // namespace

class CHostDlg : public CDialog {
public:
    CHostDlg() : CDialog(IDD_HOST) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_DATE, m_dateEdit);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(UWM_TYPEDATE, 0, 0);
        return TRUE;
    }

    void OnDateTimeChange(NMHDR* pNMHDR, LRESULT* pResult)
    {
        *pResult = 0;
        m_lastChange = *reinterpret_cast<NMDATETIMECHANGE*>(pNMHDR);
        ++m_nChanges;
    }

    // Types the date in the user's short-date form, one character at a
    // time into the focused window, and ends the dialog with 0 when the
    // last DTN_DATETIMECHANGE carried that date from the control.
    LRESULT OnTypeDate(WPARAM, LPARAM)
    {
        const SYSTEMTIME date = {2008, 12, 0, 13, 0, 0, 0, 0};
        char text[64] = {};
        GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, sizeof text);
        ::SetFocus(m_dateEdit.m_hWnd);
        for (const char* p = text; *p != '\0'; ++p)
            ::SendMessageA(::GetFocus(), WM_CHAR, static_cast<unsigned char>(*p), 1);

        const bool arrived = m_nChanges > 0 && m_lastChange.nmhdr.hwndFrom == m_dateEdit.m_hWnd &&
                             m_lastChange.nmhdr.idFrom == IDC_DATE && m_lastChange.dwFlags == GDT_VALID &&
                             SameDate(m_lastChange.st, date);
        std::fprintf(stderr, "typed \"%s\": %d DTN_DATETIMECHANGE, the last with %04u-%02u-%02u (flags %lu): %s\n",
                     text, m_nChanges, m_lastChange.st.wYear, m_lastChange.st.wMonth, m_lastChange.st.wDay,
                     static_cast<unsigned long>(m_lastChange.dwFlags), arrived ? "ok" : "FAILED");
        EndDialog(arrived ? 0 : 1);
        return 0;
    }

    DECLARE_MESSAGE_MAP()

private:
    CTempicor m_dateEdit;
    NMDATETIMECHANGE m_lastChange = {};
    int m_nChanges = 0;
};

BEGIN_MESSAGE_MAP(CHostDlg, CDialog)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, OnDateTimeChange)
    ON_MESSAGE(UWM_TYPEDATE, OnTypeDate)
END_MESSAGE_MAP()

class CHostApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CHostDlg dlg;
        m_pMainWnd = &dlg;
        m_nExitCode = static_cast<int>(dlg.DoModal());
        m_pMainWnd = nullptr;
        return FALSE;
    }

    int ExitInstance() override { return m_nExitCode; }

private:
    int m_nExitCode = 1;
};

CHostApp theApp;
