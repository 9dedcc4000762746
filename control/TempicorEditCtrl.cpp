// The edit child: the character filter and the date change notification
// after each accepted character, the picker-like look in read-only mode,
// the focus notification, the locale refresh, the re-creation when its
// read-only style flips, Esc/Enter for an open calendar, no limit on its
// text, and its name for screen readers.
#include "TempicorEditCtrl.h"

#include <utility>

#include "DatePattern.h"
#include "DateText.h"
#include "LocaleBuffers.h"
#include "NamedAccessible.h"

#include <string>

BEGIN_MESSAGE_MAP(CTempicor::CTempicorEditCtrl, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SETTINGCHANGE()
    ON_WM_NCCALCSIZE()
    ON_WM_STYLECHANGED()
    ON_WM_KILLFOCUS()
    ON_WM_CONTEXTMENU()
    ON_WM_CREATE()
    ON_WM_SYSKEYDOWN()
    ON_WM_GETOBJECT()
END_MESSAGE_MAP()

namespace {

// What the locale's own short-date form is made of besides digits: the
// separator's characters and every character of the pattern's literals
// (marks and quoted text included), so the user can type the form the
// control shows.
bool IsInLocaleForm(char c)
{
    const std::string characters =
        DatePattern::LiteralCharacters(g_szShortDatePattern) + g_szDateSeparator;
    return characters.find(c) != std::string::npos;
}

// The edit child stands for the control: it takes the control's name.
std::wstring EditChildName(HWND hWndEdit)
{
    return LabelNameOf(GetParent(hWndEdit));
}

} // namespace

CTempicor::CTempicorEditCtrl::CTempicorEditCtrl()
{
    ReadDateSeparator();
    ReadShortDatePattern();
}

CTempicor::CTempicorEditCtrl::~CTempicorEditCtrl() = default;

CTempicor* CTempicor::CTempicorEditCtrl::GetControl() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CTempicor, CWnd::FromHandlePermanent(GetParent()));
}

int CTempicor::CTempicorEditCtrl::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    // The platform's default limit (30,000 characters under Wine) is below
    // what a program can set; a field of a longer text could not be stepped.
    SetLimitText(0);
    return 0;
}

LRESULT CTempicor::CTempicorEditCtrl::OnGetObject(DWORD dwFlags, DWORD dwObjId)
{
    if (const LRESULT result = AnswerGetObject(m_hWnd, dwFlags, dwObjId, &EditChildName))
        return result;
    return Default();
}

CString CTempicor::CTempicorEditCtrl::ValidChars() const
{
    const CTempicor* pControl = GetControl();
    return pControl != nullptr ? pControl->GetValidChars() : CString();
}

void CTempicor::CTempicorEditCtrl::ApplyReadOnly(BOOL bReadOnly)
{
    if (bReadOnly)
        ModifyStyle(0, ES_READONLY);
    else
        ModifyStyle(ES_READONLY, 0);
    m_bReadOnly = bReadOnly;
}

void CTempicor::CTempicorEditCtrl::OnChar(UINT nChar, UINT, UINT)
{
    // The trail byte of a double-byte character belongs to a lead byte that
    // passed: the character goes in now, and the parent hears of it once.
    if (std::exchange(m_bTrailBytePending, false)) {
        Default();
        NotifyDateTimeChange();
        return;
    }
    const CTempicor* pControl = GetControl();
    if (pControl != nullptr && pControl->IsValidCharsOnly() && nChar >= 32) {
        const CString& validChars = pControl->GetValidChars();
        bool bAllowed = false;
        // The sets are strings of single bytes; a double-byte character
        // (nChar above 0xFF) is never in them, whatever its trail byte.
        if (validChars.IsEmpty())
            bAllowed = (nChar >= '0' && nChar <= '9') ||
                       (nChar <= 0xFF && IsInLocaleForm(static_cast<char>(nChar)));
        else
            bAllowed = nChar <= 0xFF && validChars.Find(static_cast<char>(nChar)) >= 0;
        if (!bAllowed) {
            MessageBeep(MB_ICONWARNING);
            return;
        }
    }
    if (nChar <= 0xFF && IsDBCSLeadByte(static_cast<BYTE>(nChar))) {
        // A lead byte alone: an edit that waits for the trail byte changes
        // nothing yet; one that took the trail byte from the queue has
        // inserted the character.
        if (DefaultChangesText())
            NotifyDateTimeChange();
        else
            m_bTrailBytePending = true;
        return;
    }
    Default();
    NotifyDateTimeChange();
}

bool CTempicor::CTempicorEditCtrl::DefaultChangesText()
{
    const bool bOuterWatching = std::exchange(m_bWatchingChange, true);
    const bool bOuterChanged = std::exchange(m_bTextChanged, false);
    Default();
    m_bWatchingChange = bOuterWatching;
    const bool bChanged = m_bTextChanged;
    m_bTextChanged = bOuterChanged || bChanged;
    return bChanged;
}

void CTempicor::CTempicorEditCtrl::NoteTextChange()
{
    if (m_bWatchingChange)
        m_bTextChanged = true;
}

void CTempicor::CTempicorEditCtrl::DefaultNotifyingChange()
{
    if (DefaultChangesText())
        NotifyDateTimeChange();
}

void CTempicor::CTempicorEditCtrl::OnContextMenu(HWND, POINT)
{
    // The menu's Undo, Cut, Paste and Delete run inside this message.
    DefaultNotifyingChange();
}

void CTempicor::CTempicorEditCtrl::NotifyDateTimeChange()
{
    CTempicor* pControl = GetControl();
    if (pControl == nullptr)
        return;
    const HWND hWndDialog = pControl->GetParent();
    if (hWndDialog == nullptr)
        return;

    const COleDateTime date = ParseDateText(GetWindowText());
    NMDATETIMECHANGE change = {};
    if (date.GetStatus() == COleDateTime::valid)
        change.st = DateToSystemTime(date);
    // GDT_VALID even for a text that is not a date; parents that need to
    // know ask IsValidDateString.
    change.dwFlags = GDT_VALID;
    change.nmhdr.hwndFrom = pControl->m_hWnd;
    change.nmhdr.idFrom = static_cast<UINT_PTR>(pControl->GetDlgCtrlID());
    change.nmhdr.code = static_cast<UINT>(DTN_DATETIMECHANGE);
    ::SendMessageA(hWndDialog, WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

UINT CTempicor::CTempicorEditCtrl::OnGetDlgCode()
{
    // Read-only mode still steps with Up and Down; without asking for the
    // arrows a dialog would move the focus on them instead.
    if (m_bReadOnly)
        return DLGC_STATIC | DLGC_WANTARROWS;
    return static_cast<UINT>(Default());
}

BOOL CTempicor::CTempicorEditCtrl::OnSetCursor(HWND, UINT nHitTest, UINT)
{
    if (m_bReadOnly && nHitTest == HTCLIENT) {
        ::SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

HBRUSH CTempicor::CTempicorEditCtrl::CtlColor(HDC hDC, UINT)
{
    // Read-only mode keeps the white field of a normal picker.
    if (m_bReadOnly && IsWindowEnabled()) {
        SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    return nullptr;
}

void CTempicor::CTempicorEditCtrl::OnSettingChange(UINT, LPCSTR lpszSection)
{
    // Both: fields are found by the pattern's literals and the separator
    // together.
    if (lpszSection != nullptr && lstrcmpiA(lpszSection, "intl") == 0) {
        ReadDateSeparator();
        ReadShortDatePattern();
    }
    Default();
}

void CTempicor::CTempicorEditCtrl::OnKillFocus(HWND hWndNew)
{
    if (CTempicor* pControl = GetControl()) {
        if (!pControl->KeepsFocus(hWndNew))
            pControl->NotifyFocusLeft();
    }
    Default();
}

void CTempicor::CTempicorEditCtrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    Default();
    // Inset that goes with the control's border in the themed look before
    // Vista with a button bitmap.
    const CTempicor* pControl = GetControl();
    if (pControl != nullptr && pControl->HasBitmapBorder())
        InflateRect(&lpncsp->rgrc[0], -2, -2);
}

void CTempicor::CTempicorEditCtrl::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    // An edit window ignores a later change of ES_READONLY, so the window is
    // replaced. This window is gone once the call returns: nothing after it
    // may use the old handle, and the message is not passed on (Default
    // would now reach the new window).
    if (nStyleType == GWL_STYLE && ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & ES_READONLY))
        CTempicor::RecreateEditWindow(this, nullptr);
}

BOOL CTempicor::CTempicorEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_ESCAPE && pMsg->wParam != VK_RETURN))
        return CEdit::PreTranslateMessage(pMsg);

    CTempicor* pControl = GetControl();
    if (pControl == nullptr)
        return CEdit::PreTranslateMessage(pMsg);

    if (pControl->GetLook() == ControlLook::ThemedVista) {
        // The picker's own calendar is open: its keyboard handling closes it.
        if (pControl->SendMessage(DTM_GETMONTHCAL) != 0) {
            pControl->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return CEdit::PreTranslateMessage(pMsg);
    }

    // A nonzero answer: an open calendar was closed and the key is used up.
    const WPARAM bCancel = pMsg->wParam == VK_ESCAPE ? 1 : 0;
    if (pControl->SendMessage(UWM_CLOSECALENDAR, bCancel, 0) != 0)
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}
