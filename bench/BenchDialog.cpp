/*
 * Builds a dialog template in memory, creates a modeless dialog from it and fills it with date
 * fields, either as template items or by calls made while WM_INITDIALOG is handled. Both ways
 * place the fields by one grid in dialog units, so the layouts match. Identifiers counted up from
 * kFirstId tie the template, the creating calls and the later lookups together. Notifications
 * reach the dialog procedure, which adds them to counters shared by all dialogs.
 */
#include "BenchDialog.h"

#include <commctrl.h>

#include "MessageLoop.h"
#include "Tempicor.h"

namespace {

constexpr int kFirstId = 1000;
constexpr int kColumns = 5;

// The place of field index in dialog units.
RECT FieldRect(int index)
{
    // Fields fill a row before the next one starts: index 7 is column 2 of row 1, so x = 7 + 220 =
    // 227, y = 7 + 18 = 25 and the result is {227, 25, 327, 39}.
    const int x = 7 + (index % kColumns) * 110;
    const int y = 7 + (index / kColumns) * 18;
    return {x, y, x + 100, y + 14};
}

void Align(std::vector<WORD>& words)
{
    // A WORD is two bytes, so an odd count means that the next entry would start off a DWORD
    // boundary.
    if (words.size() % 2 != 0)
        words.push_back(0);
}

void PutString(std::vector<WORD>& words, const wchar_t* psz)
{
    // The test comes after the push, so the terminator is stored too and an empty string still
    // gives one zero word.
    do
        words.push_back(static_cast<WORD>(*psz));
    while (*psz++ != L'\0');
}

void PutDword(std::vector<WORD>& words, DWORD value)
{
    // Low word first, as a DWORD lies in memory on Windows.
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
}

// A DLGTEMPLATE sized for fields, with pickers as its items (none when the
// fields are made by Create).
std::vector<WORD> MakeTemplate(int fields, int pickers)
{
    std::vector<WORD> words;
    // Rounds up to whole rows: 5 fields give 1 row, 6 give 2, and 100 give 20, for a height of 14
    // + 360 = 374 units.
    const int rows = 1 + (fields == 0 ? 0 : (fields - 1) / kColumns);
    // The system reads these words by position, so the order of the pushes is the format.
    // DS_SETFONT announces the point size and typeface after the title; without the flag they
    // would be read as the start of the first item.
    PutDword(words, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE);
    PutDword(words, 0);
    words.push_back(static_cast<WORD>(pickers));
    words.push_back(10);
    words.push_back(10);
    words.push_back(7 + kColumns * 110);
    words.push_back(static_cast<WORD>(14 + rows * 18));
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    PutString(words, L"Bench");
    words.push_back(8);
    PutString(words, L"MS Sans Serif");
    for (int i = 0; i < pickers; ++i) {
        // Item entries must start on a DWORD boundary. One entry here takes 29 words, 18 of them
        // for the class name with its terminator, so a padding word goes in before each further
        // item.
        Align(words);
        PutDword(words, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
        PutDword(words, 0);
        const RECT rect = FieldRect(i);
        words.push_back(static_cast<WORD>(rect.left));
        words.push_back(static_cast<WORD>(rect.top));
        words.push_back(static_cast<WORD>(rect.right - rect.left));
        words.push_back(static_cast<WORD>(rect.bottom - rect.top));
        words.push_back(static_cast<WORD>(kFirstId + i));
        PutString(words, L"SysDateTimePick32");
        words.push_back(0); // no text
        words.push_back(0); // no creation data
    }
    return words;
}

} // namespace

void PumpUntilIdle()
{
    AfxPumpPendingMessages();
}

void AddFloorChildren(HWND hWndPicker)
{
    RECT client;
    GetClientRect(hWndPicker, &client);
    // The button is a square of the client height at the right edge and the edit takes the rest.
    // For a client area of 160 by 22 the edit is 138 wide and 18 high, and the button starts at
    // 138.
    const int cx = client.right;
    const int cy = client.bottom;
    const HINSTANCE hInstance = GetModuleHandleA(nullptr);
    // IsComplete finds the children by CTempicor::kEditId and kButtonId, so the identifiers 1 and
    // 2 used here must equal those constants.
    const HWND hWndEdit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS |
                                          ES_AUTOHSCROLL, 0, 2, cx - cy, cy - 4, hWndPicker,
                                          reinterpret_cast<HMENU>(1), hInstance, nullptr);
    SendMessageA(hWndEdit, WM_SETFONT, SendMessageA(hWndPicker, WM_GETFONT, 0, 0), TRUE);
    CreateWindowExA(0, "BUTTON", "6", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_PUSHBUTTON,
                    cx - cy, 0, cy, cy, hWndPicker, reinterpret_cast<HMENU>(2), hInstance, nullptr);
}

BenchDialog::BenchDialog(FieldKind kind, MadeBy madeBy, int count)
    : m_kind(kind), m_madeBy(madeBy), m_count(count)
{
    // For MadeBy::Create the template has no items but is still sized for count fields, so that
    // those added later fit in.
    const std::vector<WORD> words = MakeTemplate(count, madeBy == MadeBy::Template ? count : 0);
    // WM_INITDIALOG is handled inside this call and gets this as its lParam; m_hDlg is set there,
    // not from the return value. The template words must live until the call returns.
    CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                               reinterpret_cast<const DLGTEMPLATE*>(words.data()), nullptr,
                               &DialogProc, reinterpret_cast<LPARAM>(this));
    PumpUntilIdle();
}

BenchDialog::~BenchDialog()
{
    // The field windows go first, while the CTempicor objects attached to them still exist to take
    // the last messages. Only then are the objects freed.
    DestroyWindow(m_hDlg);
    m_controls.clear();
    PumpUntilIdle();
}

HWND BenchDialog::Field(int index) const
{
    return GetDlgItem(m_hDlg, kFirstId + index);
}

bool BenchDialog::IsComplete() const
{
    RECT client = {};
    GetClientRect(m_hDlg, &client);
    const bool bHasChildren = m_kind != FieldKind::Picker;
    for (int i = 0; i < m_count; ++i) {
        const HWND hWndField = Field(i);
        RECT rect = {};
        GetWindowRect(hWndField, &rect);
        // GetWindowRect gives screen coordinates. The RECT is passed as two points to bring it
        // into the dialog's client coordinates, where it can be compared with client.
        MapWindowPoints(nullptr, m_hDlg, reinterpret_cast<POINT*>(&rect), 2);
        RECT inside = {};
        // The intersection equals the field's rectangle only if the field lies wholly inside the
        // client area, so one that is cut off at an edge fails. A missing field has a null handle
        // and fails the visibility test.
        if (!IsWindowVisible(hWndField) || !IntersectRect(&inside, &rect, &client) ||
            !EqualRect(&inside, &rect))
            return false;
        if (bHasChildren && (GetDlgItem(hWndField, CTempicor::kEditId) == nullptr ||
                             GetDlgItem(hWndField, CTempicor::kButtonId) == nullptr))
            return false;
    }
    return true;
}

INT_PTR CALLBACK BenchDialog::DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // lParam is the BenchDialog only for this message. The other cases touch static state
        // alone and so need no object.
        reinterpret_cast<BenchDialog*>(lParam)->OnInitDialog(hDlg);
        return TRUE;
    case WM_NOTIFY:
        OnNotify(reinterpret_cast<const NMHDR*>(lParam));
        return FALSE;
    case WM_COMMAND:
        // The comparison adds 1 or 0, whichever child sent the command.
        s_heard.editChanges += HIWORD(wParam) == EN_CHANGE;
        return FALSE;
    default:
        return FALSE;
    }
}

void BenchDialog::OnNotify(const NMHDR* pHeader)
{
    switch (pHeader->code) {
    case DTN_DATETIMECHANGE: {
        const SYSTEMTIME& st = reinterpret_cast<const NMDATETIMECHANGE*>(pHeader)->st;
        ++s_heard.dateChanges;
        // Only the day counts, not the time. The last date is kept across all dialogs, so a new
        // date told twice in a row adds two to dateChanges but one to newDates.
        if (st.wYear != s_lastDate.wYear || st.wMonth != s_lastDate.wMonth ||
            st.wDay != s_lastDate.wDay)
            ++s_heard.newDates;
        s_lastDate = st;
        break;
    }
    case DTN_DROPDOWN:
        ++s_heard.dropDowns;
        break;
    case DTN_CLOSEUP:
        ++s_heard.closeUps;
        break;
    default:
        break;
    }
}

void BenchDialog::OnInitDialog(HWND hDlg)
{
    // Must come first: the creating call has not returned yet, and Field looks its windows up
    // through m_hDlg.
    m_hDlg = hDlg;
    const HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hDlg, WM_GETFONT, 0, 0));
    for (int i = 0; i < m_count; ++i) {
        HWND hWndField = nullptr;
        if (m_madeBy == MadeBy::Template) {
            hWndField = Field(i);
        } else {
            RECT rect = FieldRect(i);
            // Turns dialog units into pixels by the dialog's font, as the system does for template
            // items.
            MapDialogRect(hDlg, &rect);
            const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
            if (m_kind == FieldKind::Control) {
                // Create takes its parent as an object; the plain dialog
                // is lent one for the call.
                CWnd parent;
                parent.m_hWnd = hDlg;
                auto control = std::make_unique<CTempicor>();
                control->Create(style, rect, &parent, static_cast<UINT>(kFirstId + i));
                // Taken back before parent goes out of scope, so that its destructor finds no
                // dialog window to act on.
                parent.m_hWnd = nullptr;
                m_controls.push_back(std::move(control));
                // Create has already made and attached the window; going on would subclass the
                // null hWndField.
                continue;
            }
            hWndField = CreateWindowExA(0, DATETIMEPICK_CLASSA, nullptr, style, rect.left,
                                        rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                        hDlg, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstId + i)),
                                        GetModuleHandleA(nullptr), nullptr);
            // The dialog manager hands its font to template items only; a window made by hand has
            // to be told.
            SendMessageA(hWndField, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        }
        if (m_kind == FieldKind::Control) {
            auto control = std::make_unique<CTempicor>();
            control->SubclassWindow(hWndField);
            // The vector owns the object for as long as its window lives. Its growth moves only
            // the pointers, so the object's address stays the same.
            m_controls.push_back(std::move(control));
        } else if (m_kind == FieldKind::Floor) {
            AddFloorChildren(hWndField);
        }
    }
}
