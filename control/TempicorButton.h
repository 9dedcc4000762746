// The drop-down button at the right end of the control.
#pragma once

#include "Controls.h"
#include "Tempicor.h"

class CTempicor::CTempicorButton : public CButton {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnLButtonDown(UINT nFlags, POINT point);
    void OnLButtonUp(UINT nFlags, POINT point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(HWND hWndNew);
    BOOL OnEraseBkgnd(HDC hDC);
    LRESULT OnGetObject(DWORD dwFlags, DWORD dwObjId);

    DECLARE_MESSAGE_MAP()

private:
    CTempicor* GetControl() const;
    // A click of this button, posted to the control.
    void PostDropDownCommand();
};
