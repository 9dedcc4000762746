// CTempicor: keeps the children in step with the control: their places on
// WM_SIZE, the client inset that goes with the bitmap border, the two
// read-only modes, the enabled state, and where the focus goes.
#include "Tempicor.h"

#include <algorithm>

#include "ChildLayout.h"
#include "DateText.h"
#include "Gdi.h"
#include "PlainRectConversion.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"
#include "ThemeApi.h"

namespace {

// The edit child's non-client inset when the control has a bitmap border.
constexpr int kEditInset = 2;
// The client width the ideal size is worked out at: any width wide enough
// for the button, since the edit child takes what the button leaves.
constexpr int kTrialWidth = 1000;
// More than the face of any look leaves above and below the edit child.
constexpr int kMaxFaceInset = 64;
// The "DATEPICKER" part whose content rectangle holds the picker's text.
constexpr int kDatePickerBorderPart = 2; // DP_DATEBORDER
bool HasWindow(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->m_hWnd != nullptr;
}

// The themed picker's content rectangle and its own button's width, as its
// default processing and the visual style give them; none when either fails.
std::optional<PickerFace> QueryPickerFace(CWnd& ctrl, int cx, int cy)
{
    DATETIMEPICKERINFO info = {};
    info.cbSize = sizeof info;
    ctrl.DefWindowProc(DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&info));

    if (theThemeApi.m_pfnOpenThemeData == nullptr)
        return std::nullopt;
    const HTHEME hTheme = theThemeApi.m_pfnOpenThemeData(ctrl.m_hWnd, L"DATEPICKER");
    if (hTheme == nullptr)
        return std::nullopt;

    std::optional<PickerFace> face;
    if (theThemeApi.m_pfnGetThemeBackgroundContentRect != nullptr) {
        RECT rect = {0, 0, cx, cy};
        CClientDC dc(ctrl.m_hWnd);
        if (theThemeApi.m_pfnGetThemeBackgroundContentRect(hTheme, dc, kDatePickerBorderPart, 0,
                                                           &rect, &rect) == S_OK) {
            face = PickerFace{ToPlainRect(rect), info.rcButton.right - info.rcButton.left};
        }
    }
    if (theThemeApi.m_pfnCloseThemeData != nullptr)
        theThemeApi.m_pfnCloseThemeData(hTheme);
    return face;
}

} // namespace

void CTempicor::OnSize(UINT, int cx, int cy)
{
    Default();
    LayoutChildren(cx, cy);
}

void CTempicor::MeasureLine(HFONT hFont)
{
    // The edit child shows a deleted font (or none) in the device context's
    // own font; so is it measured.
    if (hFont != nullptr && GetObjectType(hFont) != OBJ_FONT)
        hFont = nullptr;
    static constexpr char kSample[] = "0123456789:/";
    CClientDC dc(m_hWnd);
    SIZE defaultText = {};
    GetTextExtentPoint32A(dc, kSample, lstrlenA(kSample), &defaultText);
    SIZE fontText = defaultText;
    if (hFont != nullptr) {
        const HGDIOBJ hOld = SelectObject(dc, hFont);
        GetTextExtentPoint32A(dc, kSample, lstrlenA(kSample), &fontText);
        SelectObject(dc, hOld);
    }
    m_line = MeasureTextLine(fontText.cy, defaultText.cy, GetDeviceCaps(dc, LOGPIXELSY));
    m_hLineFont = hFont;
    m_bLineMeasured = true;
}

void CTempicor::GiveButtonArrowFont(BOOL bRedraw)
{
    if (!m_bLineMeasured)
        MeasureLine(GetFont());
    m_arrowFont.SetHeight(m_line.arrowHeight);
    if (m_pButton->GetFont() != m_arrowFont.Get())
        m_pButton->SetFont(m_arrowFont.Get(), bRedraw);
}

void CTempicor::LayoutChildren(int cx, int cy, BOOL bRepaint)
{
    // Zero width or height: the children keep their last places.
    if (cx == 0 || cy == 0 || (!HasWindow(m_pEdit) && !HasWindow(m_pButton)))
        return;
    const std::optional<ChildPlacement> placement = NewPlacement(cx, cy);
    if (!placement)
        return;
    if (HasWindow(m_pEdit))
        m_pEdit->MoveWindow(ToRect(placement->edit), bRepaint);
    if (HasWindow(m_pButton))
        m_pButton->MoveWindow(ToRect(placement->button), bRepaint);
}

std::optional<ChildPlacement> CTempicor::NewPlacement(int cx, int cy)
{
    if (!m_bLineMeasured)
        MeasureLine(GetFont());

    const int editHeight = EditHeight();
    const LayoutInputs inputs = {LayoutLook(), cx, cy, editHeight, m_line.buttonWidth};
    if (m_lastLayout == inputs)
        return std::nullopt;
    m_lastLayout = inputs;

    std::optional<PickerFace> pickerFace;
    if (inputs.look == ControlLook::ThemedVista)
        pickerFace = QueryPickerFace(*this, cx, cy);
    return PlaceChildren(inputs.look, cx, cy, editHeight, m_line.buttonWidth, pickerFace);
}

LRESULT CTempicor::OnGetIdealSize(SIZE* pSize)
{
    // The picker's own answer fits the picker's own face; the edit child
    // needs room for the whole text and its caret.
    if (pSize == nullptr)
        return FALSE;
    SIZE picker = {};
    DefWindowProc(DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&picker));
    if (!HasWindow(m_pEdit)) {
        *pSize = picker;
        return TRUE;
    }

    // The text, or a date with a two-digit month and day when it is shorter.
    const CString text = m_pEdit->GetWindowText();
    SYSTEMTIME longDate = {};
    longDate.wYear = 2008;
    longDate.wMonth = 12;
    longDate.wDay = 28;
    const CString sample = FormatDateText(DateFromSystemTime(longDate));
    SIZE textSize = {};
    {
        CClientDC dc(m_pEdit->m_hWnd);
        const HGDIOBJ hOld = SelectObject(dc, m_pEdit->GetFont());
        SIZE sampleSize = {};
        GetTextExtentPoint32A(dc, text.GetString(), text.GetLength(), &textSize);
        GetTextExtentPoint32A(dc, sample.GetString(), sample.GetLength(), &sampleSize);
        textSize.cx = std::max(textSize.cx, sampleSize.cx);
        SelectObject(dc, hOld);
    }
    const auto margins = static_cast<DWORD>(m_pEdit->SendMessage(EM_GETMARGINS));
    UINT caretWidth = 1;
    SystemParametersInfoA(SPI_GETCARETWIDTH, 0, &caretWidth, 0);
    RECT editWindow = {};
    RECT editClient = {};
    m_pEdit->GetWindowRect(&editWindow);
    m_pEdit->GetClientRect(&editClient);
    const int editWidth = (editWindow.right - editWindow.left - editClient.right) +
                          LOWORD(margins) + HIWORD(margins) + textSize.cx +
                          static_cast<int>(caretWidth);

    RECT window = {};
    RECT client = {};
    GetWindowRect(&window);
    GetClientRect(&client);
    const int frameWidth = window.right - window.left - client.right;
    const int frameHeight = window.bottom - window.top - client.bottom;
    if (!m_bLineMeasured)
        MeasureLine(GetFont());
    const int editHeight = EditHeight();

    // The least height, from the picker's, at which the edit child lies
    // inside the client area (the face of the Vista look has an inset), and
    // what the layout leaves beside the edit child at that height.
    const ControlLook look = LayoutLook();
    const int cyFirst = std::max(static_cast<int>(picker.cy) - frameHeight, editHeight);
    int cy = cyFirst;
    PlainRect edit;
    for (;; ++cy) {
        std::optional<PickerFace> pickerFace;
        if (look == ControlLook::ThemedVista)
            pickerFace = QueryPickerFace(*this, kTrialWidth, cy);
        edit = PlaceChildren(look, kTrialWidth, cy, editHeight, m_line.buttonWidth, pickerFace).edit;
        if ((edit.top >= 0 && edit.bottom <= cy) || cy >= cyFirst + kMaxFaceInset)
            break;
    }
    pSize->cx = frameWidth + (kTrialWidth - (edit.right - edit.left)) + editWidth;
    pSize->cy = frameHeight + cy;
    return TRUE;
}

ControlLook CTempicor::LayoutLook() const
{
    // The picker's own button follows the visual style of the moment: without
    // one it is the classic square, which no face query would tell.
    return m_look == ControlLook::ThemedVista && !theThemeApi.IsThemed() ? ControlLook::Classic
                                                                         : m_look;
}

int CTempicor::EditHeight() const
{
    // The edit child's inset must not eat into its line of text.
    return m_line.height + (HasBitmapBorder() ? 2 * kEditInset : 0);
}

bool CTempicor::HasBitmapBorder() const
{
    return HasBitmapBorder(m_look);
}

bool CTempicor::HasBitmapBorder(ControlLook look) const
{
    return m_nIDBitmap != 0 && look == ControlLook::ThemedBeforeVista;
}

void CTempicor::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    Default();
    // Goes with the WS_BORDER that a bitmap brings in the themed look before
    // Vista, and with the edit child's own 2-pixel inset in that case.
    if (HasBitmapBorder())
        InflateRect(&lpncsp->rgrc[0], 2, 2);
}

void CTempicor::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    // Not passed to the picker class, which could alter the proposed style;
    // the WM_STYLECHANGED that follows still reaches it.
    if (nStyleType != GWL_STYLE)
        return;
    const DWORD oldStyle = lpStyleStruct->styleOld;
    const DWORD newStyle = lpStyleStruct->styleNew;

    // The edit child's ES_RIGHT follows DTS_RIGHTALIGN of the new style
    // (ES_RIGHT's value, 0x0002, is DTS_SHOWNONE's, not DTS_RIGHTALIGN's).
    // The popup keeps the side chosen at creation. An edit window reads its
    // alignment only when it is created, so the new alignment needs a new
    // window.
    if (((oldStyle ^ newStyle) & DTS_RIGHTALIGN) != 0 && HasWindow(m_pEdit)) {
        const BOOL bChanged = (newStyle & DTS_RIGHTALIGN) ? m_pEdit->ModifyStyle(0, ES_RIGHT)
                                                          : m_pEdit->ModifyStyle(ES_RIGHT, 0);
        if (bChanged)
            RecreateEditWindow(m_pEdit, nullptr);
    }

    if (!m_bReadOnlyStyle && (newStyle & kReadOnlyStyle) != 0)
        ApplyReadOnlyStyle(TRUE);
    else if (m_bReadOnlyStyle && (newStyle & kReadOnlyStyle) == 0)
        ApplyReadOnlyStyle(FALSE);
}

void CTempicor::SetReadOnly(BOOL bReadOnly)
{
    m_bReadOnly = bReadOnly;
    // Before the edit child exists the mode is only remembered; WM_CREATE
    // applies it.
    ShowEditReadOnly();
}

void CTempicor::ShowEditReadOnly()
{
    // A disabled control only remembers the modes.
    if (!HasWindow(m_pEdit) || m_bDisabled)
        return;
    if (m_bReadOnlyStyle) {
        // The style's mode wins: ES_READONLY without the picker field's
        // keys; the asked-for mode is kept for later.
        if (m_pEdit->IsReadOnly())
            m_pEdit->ApplyReadOnly(FALSE);
        m_pEdit->ModifyStyle(0, ES_READONLY);
    } else {
        m_pEdit->ApplyReadOnly(m_bReadOnly);
    }
}

void CTempicor::ApplyReadOnlyStyle(BOOL bOn)
{
    const BOOL bWasOn = m_bReadOnlyStyle;
    m_bReadOnlyStyle = bOn;
    if (m_bDisabled)
        return;

    if (bOn && !bWasOn) {
        ShowEditReadOnly();
        // OnEnable disables the button and, in this mode, leaves it so.
        EnableWindow(FALSE);
        EnableWindow(TRUE);
    } else if (!bOn && bWasOn) {
        EnableWindow(FALSE);
        EnableWindow(TRUE);
        // Back to the read-only mode asked for meanwhile, or none.
        ShowEditReadOnly();
    }
    ShowButtonBitmaps();
}

void CTempicor::OnEnable(BOOL bEnable)
{
    m_bDisabled = !bEnable;
    if (!bEnable || !m_bReadOnlyStyle) {
        Default();
        if (HasWindow(m_pButton))
            m_pButton->EnableWindow(bEnable);
    }
    if (HasWindow(m_pEdit)) {
        m_pEdit->EnableWindow(bEnable);
        // Only a plain control's edit child loses ES_READONLY here: the
        // modes switched while disabled stay remembered, not applied.
        if (bEnable && !m_bReadOnlyStyle && !m_bReadOnly)
            m_pEdit->ModifyStyle(ES_READONLY, 0);
    }
    ShowButtonBitmaps();
}

void CTempicor::OnSetFocus(HWND)
{
    Default();
    PassFocusToChild();
}

void CTempicor::PassFocusToChild()
{
    // A disabled button (style-driven mode) cannot take the focus; the edit
    // child takes it then, so the picker's own hidden fields never get keys.
    if (m_bReadOnly && HasWindow(m_pButton) && m_pButton->IsWindowEnabled()) {
        m_pButton->SetFocus();
        return;
    }
    if (HasWindow(m_pEdit)) {
        m_pEdit->SetFocus();
        m_pEdit->SendMessage(EM_SETSEL, 0, -1);
        m_pEdit->SendMessage(EM_SCROLLCARET);
    }
}

BOOL CTempicor::OnReflectKillFocus(NMHDR*, LRESULT* pResult)
{
    // Focus that only moved into the edit child, or in read-only mode onto
    // the button, has not left the control.
    *pResult = 0;
    const HWND hWndFocus = GetFocus();
    return (HasWindow(m_pEdit) && hWndFocus == m_pEdit->m_hWnd) ||
           (m_bReadOnly && HasWindow(m_pButton) && hWndFocus == m_pButton->m_hWnd);
}

bool CTempicor::KeepsFocus(HWND hWndNew) const
{
    if (hWndNew == nullptr)
        return false;
    const auto hWndMonthCal = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, DTM_GETMONTHCAL, 0, 0));
    if (hWndNew == m_hWnd || hWndNew == hWndMonthCal)
        return true;
    return m_bReadOnly && ((HasWindow(m_pEdit) && hWndNew == m_pEdit->m_hWnd) ||
                           (HasWindow(m_pButton) && hWndNew == m_pButton->m_hWnd));
}

void CTempicor::NotifyFocusLeft() const
{
    NMHDR header = {};
    NotifyParent(&header, NM_KILLFOCUS);
}

void CTempicor::OnCancelMode()
{
    Default();
    CloseCalendar(FALSE);
}

void CTempicor::OnLButtonDown(UINT, POINT)
{
    TakePress();
}

void CTempicor::OnLButtonDblClk(UINT, POINT)
{
    TakePress();
}

void CTempicor::TakePress()
{
    // In native drop-down mode the picker's own button lies uncovered and
    // takes the press. Otherwise the press lands where no child takes it: on
    // a disabled button (the style-driven read-only mode) or a strip of the
    // face that the children leave free. The picker's own button lies under
    // ours, so the press must not reach the picker, which would drop down a
    // calendar of its own; the control takes the focus as a picker would.
    if (m_look == ControlLook::ThemedVista) {
        Default();
        return;
    }
    if (IsWindowEnabled())
        SetFocus();
}
