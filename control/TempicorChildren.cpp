// CTempicor: the children made for a new window: the edit child and, in
// the looks with a drop-down of the control's own, the button; with the
// settings given before they existed.
#include "Tempicor.h"

#include <utility>

#include "PlainRectConversion.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"

int CTempicor::CreateChildren(DWORD dwStyle, HFONT hFont)
{
    // The style's read-only mode is switched on once the children exist.
    const BOOL bReadOnlyStyle = (dwStyle & kReadOnlyStyle) != 0;
    m_bReadOnlyStyle = FALSE;
    if (dwStyle & DTS_RIGHTALIGN)
        m_bRightAlign = TRUE;
    // No WM_ENABLE comes for a window created disabled; the read-only
    // switches below must see it, or they would enable it.
    m_bDisabled = (dwStyle & WS_DISABLED) != 0;

    // A window created again on the same object starts with new children,
    // placed anew.
    delete std::exchange(m_pEdit, nullptr);
    delete std::exchange(m_pButton, nullptr);
    m_lastLayout.reset();
    m_pEdit = new CTempicorEditCtrl;
    if (m_look != ControlLook::ThemedVista)
        m_pButton = new CTempicorButton;

    // Made where the font they get puts them, a child is not moved (and
    // painted again) right after; a control of no size places them later.
    MeasureLine(hFont);
    RECT client = {};
    GetClientRect(&client);
    RECT editRect = {};
    RECT buttonRect = {};
    if (client.right != 0 && client.bottom != 0) {
        const std::optional<ChildPlacement> placement = NewPlacement(client.right, client.bottom);
        if (placement) {
            editRect = ToRect(placement->edit);
            buttonRect = ToRect(placement->button);
        }
    }

    // The children are always visible: they show and hide with the control,
    // and nothing would show them if a control created hidden is shown later.
    const DWORD editStyle = (dwStyle & (WS_DISABLED | ES_NOHIDESEL | ES_OEMCONVERT | ES_READONLY |
                                        ES_WANTRETURN | ES_NUMBER)) |
                            WS_VISIBLE | WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
    // The edit child and the button share one creation hook.
    const CWindowCreationBatch batch;
    if (!m_pEdit->Create(editStyle, editRect, this, kEditId))
        return -1;
    if (m_pButton != nullptr) {
        const DWORD buttonStyle = (dwStyle & WS_DISABLED) | WS_VISIBLE | WS_CHILD |
                                  WS_CLIPSIBLINGS |
                                  (m_look == ControlLook::Classic ? BS_PUSHBUTTON : BS_OWNERDRAW);
        if (!m_pButton->Create("6", buttonStyle, buttonRect, this, kButtonId))
            return -1;
    }
    if (m_look == ControlLook::ThemedVista) {
        // The picker's own face shows around the edit child in this look;
        // its own date, never the control's, must not peek out from behind
        // the edit child when the text is taller than the picker's face
        // expects. A quoted blank is a format without fields. Set once the
        // children are there: a failure leaves the picker's format alone.
        DefWindowProc(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("' '"));
    }

    // The read-only mode asked for before the edit child existed, or the
    // style's, which wins.
    if (bReadOnlyStyle) {
        ApplyReadOnlyStyle(TRUE);
    } else {
        ShowEditReadOnly();
    }
    // A new button holds no picture to take away: only ids given before,
    // and the border that the look before Vista drops without them, count.
    if (m_nIDBitmap != 0 || m_look == ControlLook::ThemedBeforeVista)
        ShowButtonBitmaps();
    return 0;
}
