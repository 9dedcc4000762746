// The edit child's keys: Up and Down step the date field under the caret;
// F4, Alt+Down and Alt+Up ask the control to drop its calendar down (or to
// close it). The text work is done by the window-free functions of
// FieldStepping; this handler sends the messages around them in order.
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

bool CTempicor::CTempicorEditCtrl::MayChange() const
{
    return !(GetStyle() & ES_READONLY) || m_bReadOnly;
}

void CTempicor::CTempicorEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_UP:
    case VK_DOWN:
        if (MayChange())
            StepField(nChar == VK_UP);
        else
            Default();
        break;
    case VK_F4:
        Default();
        if (MayChange())
            RequestDropDown(WM_KEYDOWN, nChar, nRepCnt, nFlags);
        break;
    default:
        // Delete, Shift+Delete and Shift+Insert change the text here.
        DefaultNotifyingChange();
        break;
    }
}

void CTempicor::CTempicorEditCtrl::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // As for F4: the edit's own processing first (the platform's Alt
    // handling sees every key), then the request.
    Default();
    if (IsDropDownSysKey(nChar, nFlags) && MayChange())
        RequestDropDown(WM_SYSKEYDOWN, nChar, nRepCnt, nFlags);
}

void CTempicor::CTempicorEditCtrl::RequestDropDown(UINT message, UINT nChar, UINT nRepCnt,
                                                   UINT nFlags)
{
    CTempicor* pControl = GetControl();
    if (pControl != nullptr && pControl->GetLook() == ControlLook::ThemedVista) {
        // No button of our own: the picker's own keyboard handling drops down.
        pControl->PostMessage(message, nChar, MAKELPARAM(nRepCnt, nFlags));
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
                                 g_szDateSeparator, g_szShortDatePattern);
    // The edit would refuse a text beyond its limit, and delete the field
    // while refusing: such a step changes nothing.
    if (step.newText.size() > GetLimitText())
        return;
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
