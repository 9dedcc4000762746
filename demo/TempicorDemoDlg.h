// The demo's main dialog: hosts one CTempicor, logs every notification it
// sends, says whether its text is a date, and drives its character filter.
#pragma once

#include "Controls.h"
#include "Dialog.h"
#include "Tempicor.h"

class CTempicorDemoDlg : public CDialog {
public:
    explicit CTempicorDemoDlg(CWnd* pParent = nullptr);
    ~CTempicorDemoDlg() override;

    CButton m_radioSpecified;
    CButton m_radioDefault;
    CButton m_checkValidOnly;
    CEdit m_editValidChars;
    CStatic m_staticValid;
    CListBox m_listNotify;
    CTempicor m_dateEdit;
    HICON m_hIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    void OnDtnFormat(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDtnFormatQuery(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDtnWmKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDtnUserString(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDtnCloseUp(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDtnDateTimeChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDtnDropDown(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNmKillFocus(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNmSetFocus(NMHDR* pNMHDR, LRESULT* pResult);

    void OnClear();
    void OnValidCharsOnly();
    void OnChangeValidChars();
    void OnDefaultChars();
    void OnSpecifiedChars();
    void OnChangeDate();

    DECLARE_MESSAGE_MAP()

private:
    // Appends a notification's name to the log.
    void Log(LPCSTR pszName);
};
