// The edit child in which the user types the date: character filter,
// arrow-key stepping, and the picker-like look and focus behaviour.
#pragma once

#include "Controls.h"
#include "Tempicor.h"

class CTempicor::CTempicorEditCtrl : public CEdit {
public:
    CTempicorEditCtrl();
    ~CTempicorEditCtrl() override;

    // Tells the control's parent DTN_DATETIMECHANGE for the current text.
    void NotifyDateTimeChange();
    // The control heard EN_CHANGE from this edit.
    void NoteTextChange();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The control's read-only mode as applied here: ES_READONLY with the
    // look and keys of a picker field. Changing ES_READONLY re-creates the
    // window; this object stays.
    void ApplyReadOnly(BOOL bReadOnly);
    BOOL IsReadOnly() const { return m_bReadOnly; }

protected:
    UINT OnGetDlgCode();
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    HBRUSH CtlColor(HDC hDC, UINT nCtlColor);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnKillFocus(HWND hWndNew);
    void OnContextMenu(HWND hWnd, POINT point);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnGetObject(DWORD dwFlags, DWORD dwObjId);

    DECLARE_MESSAGE_MAP()

private:
    // The control this edit belongs to, or null when its parent is none.
    CTempicor* GetControl() const;
    // The control's allowed characters (empty: the default set, or no control).
    CString ValidChars() const;
    void StepField(bool bUp);
    // A fully read-only edit only moves its caret; the control's read-only
    // mode still lets the user step and drop down.
    bool MayChange() const;
    void RequestDropDown(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags);
    // The edit's default processing of the current message; true when it
    // changed the text.
    bool DefaultChangesText();
    // Default processing of a message of the user's, and DTN_DATETIMECHANGE
    // when the text changed by it (Delete, the context menu's commands).
    void DefaultNotifyingChange();

    // Differs from the control's m_bReadOnly while the style-driven mode is on
    // or the control is disabled: the control's is what was asked for, this
    // one what is applied.
    BOOL m_bReadOnly = FALSE;
    // Set by NoteTextChange while DefaultChangesText watches.
    bool m_bWatchingChange = false;
    bool m_bTextChanged = false;
    // The lead byte of a double-byte character went in without changing the
    // text: the edit inserts the character with its trail byte.
    bool m_bTrailBytePending = false;
};
