// The edit child in which the user types the date: character filter,
// arrow-key stepping, and the picker-like look and focus behaviour.
#pragma once

#include "Controls.h"
#include "Tempicor.h"

class CTempicor::CTempicorEditCtrl : public CEdit {
public:
    CTempicorEditCtrl();
    ~CTempicorEditCtrl() override;

    void SetValidCharsOnly(BOOL bOn);
    void SetValidChars(LPCSTR pszChars);
    // Tells the control's parent DTN_DATETIMECHANGE for the current text.
    void NotifyDateTimeChange();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bReadOnly = FALSE;
    BOOL m_bValidCharsOnly = FALSE;
    CString m_strValidChars;

protected:
    UINT OnGetDlgCode();
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    HBRUSH CtlColor(HDC hDC, UINT nCtlColor);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnKillFocus(HWND hWndNew);

    DECLARE_MESSAGE_MAP()

private:
    // The control this edit belongs to, or null when its parent is none.
    CTempicor* GetControl() const;
    void StepField(bool bUp);
    void RequestDropDown(UINT nChar, UINT nRepCnt, UINT nFlags);
};
