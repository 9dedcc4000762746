// The edit child's keys: Up and Down step the date field under the caret,
// F4 asks the control to drop its calendar down. The text work is done by
// the window-free functions of FieldStepping; this handler sends the
// messages around them in order.
#include "TempicorEditCtrl.h"

#include "DateText.h"
#include "FieldStepping.h"
#include "LocaleBuffers.h"

namespace {

COleDateTime NullDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

} // namespace

void CTempicor::CTempicorEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A fully read-only edit only moves its caret; the control's read-only
    // mode still lets the user step and drop down.
    const bool bMayChange = !(GetStyle() & ES_READONLY) || m_bReadOnly;
    switch (nChar) {
    case VK_UP:
    case VK_DOWN:
        if (bMayChange)
            StepField(nChar == VK_UP);
        else
            Default();
        break;
    case VK_F4:
        Default();
        if (bMayChange)
            RequestDropDown(nChar, nRepCnt, nFlags);
        break;
    default:
        Default();
        break;
    }
}

void CTempicor::CTempicorEditCtrl::RequestDropDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CTempicor* pControl = GetControl();
    if (pControl != nullptr && pControl->GetLook() == ControlLook::ThemedVista) {
        // No button of our own: the picker's own keyboard handling drops down.
        pControl->PostMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    // A click of the drop-down button, which is the next sibling.
    ::PostMessageA(GetParent(), WM_COMMAND, MAKEWPARAM(kButtonId, 0),
                   reinterpret_cast<LPARAM>(::GetWindow(m_hWnd, GW_HWNDNEXT)));
}

void CTempicor::CTempicorEditCtrl::StepField(bool bUp)
{
    int nSelStart = 0;
    int nSelEnd = 0;
    GetSel(nSelStart, nSelEnd);
    const CString text = GetWindowText();
    const CString validChars = ValidChars();

    const FieldStepping::StepResult step =
        FieldStepping::StepField(text.View(), nSelStart, nSelEnd, bUp, validChars.View(),
                                 g_szDateSeparator[0], g_szShortDatePattern);
    SetSel(step.field.start, step.field.end);
    ReplaceSel(step.replacement.c_str(), FALSE);

    int nRestoreStart = step.newSelStart;
    int nRestoreEnd = step.newSelEnd;
    if (CTempicor* pControl = GetControl()) {
        COleDateTime date = ParseDateText(GetWindowText());
        SYSTEMTIME range[2] = {};
        const auto flags = static_cast<DWORD>(
            pControl->SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
        const COleDateTime lower = (flags & GDTR_MIN) ? DateFromSystemTime(range[0]) : NullDate();
        const COleDateTime upper = (flags & GDTR_MAX) ? DateFromSystemTime(range[1]) : NullDate();

        bool bClamped = false;
        if ((flags & GDTR_MIN) && IsDateBefore(date, lower)) {
            date = lower;
            bClamped = true;
        } else if ((flags & GDTR_MAX) && IsDateAfter(date, upper)) {
            date = upper;
            bClamped = true;
        }
        if (bClamped) {
            SetWindowText(FormatDateText(date));
            nRestoreStart = nSelStart;
            nRestoreEnd = nSelEnd;
        }
    }
    SetSel(nRestoreStart, nRestoreEnd);
    NotifyDateTimeChange();
}
