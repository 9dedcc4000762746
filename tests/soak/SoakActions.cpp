// The soak's actions. Pointer parameters always point into a buffer large
// enough for whatever the message may read or write: a caller that passes a
// bad pointer is at fault, not the control.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "DateText.h"
#include "ProbeSeams.h"
#include "Soak.h"
#include "TestDialogIds.h"
#include "ThemeApi.h"

namespace {

// Room for any record a picker or edit message reads or writes.
alignas(16) unsigned char g_buffer[256 * 1024];

bool g_bAppThemed = false;

BOOL WINAPI FakeIsAppThemed()
{
    return g_bAppThemed ? TRUE : FALSE;
}

constexpr UINT kReadOnlyStyle = 0x0800;

// Common controls 6, which the platform's library is but does not say.
HRESULT CALLBACK FakeDllGetVersion(DLLVERSIONINFO* pInfo)
{
    pInfo->dwMajorVersion = 6;
    pInfo->dwMinorVersion = 0;
    return S_OK;
}

} // namespace

void InstallSoakTheme(bool bThemed)
{
    g_bAppThemed = bThemed;
    theThemeApi.Load();
    theThemeApi.m_pfnIsAppThemed = &FakeIsAppThemed;
    GetProbeSeams().m_pfnDllGetVersion = &FakeDllGetVersion;
    theThemeApi.m_nThemed = -1;
}

WPARAM Soak::EdgeNumber()
{
    constexpr WPARAM kEdges[] = {0,      1,       2,          3,          5,         6,
                                 7,      0x7F,    0x80,       0xFF,       0x7FFF,    0x8000,
                                 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, ~WPARAM{0}};
    if (Chance(70))
        return kEdges[Pick(static_cast<int>(std::size(kEdges)))];
    return static_cast<WPARAM>(m_rng());
}

SYSTEMTIME Soak::RandomSystemTime()
{
    SYSTEMTIME st = {};
    if (Chance(60)) {
        st.wYear = static_cast<WORD>(1601 + Pick(8400));
        st.wMonth = static_cast<WORD>(1 + Pick(12));
        st.wDay = static_cast<WORD>(1 + Pick(31));
        return st;
    }
    WORD* fields = &st.wYear;
    constexpr WORD kEdges[] = {0, 1, 2, 12, 13, 24, 28, 29, 30, 31, 32, 59, 60, 99, 100,
                               999, 1000, 1600, 1601, 1752, 1899, 1900, 9999, 10000, 0x7FFF, 0xFFFF};
    for (int i = 0; i < 8; ++i)
        fields[i] = Chance(50) ? kEdges[Pick(static_cast<int>(std::size(kEdges)))]
                               : static_cast<WORD>(m_rng());
    return st;
}

std::string Soak::RandomText()
{
    const bool bDoubleByte = GetACP() == 932;
    std::string text;
    switch (Pick(10)) {
    case 0:
    case 1:
    case 2: {
        const COleDateTime date = DateFromSystemTime(RandomSystemTime());
        text = std::string(FormatDateText(date).View());
        if (Chance(20))
            text += " 12:34:56";
        break;
    }
    case 3:
    case 4: {
        static const char kChars[] = "0123456789/.-: aApPMm";
        for (int n = Pick(20); n > 0; --n)
            text += kChars[Pick(static_cast<int>(sizeof kChars - 1))];
        break;
    }
    case 5: {
        for (int n = Pick(40); n > 0; --n)
            text += static_cast<char>(1 + Pick(255));
        break;
    }
    case 6: {
        // Double-byte texts cut short: a lead byte with no trail byte, or
        // with one that is not a trail byte.
        static const char kLeads[] = "\x81\x82\x88\x9F\xE0\xEA\xFC";
        for (int n = Pick(8); n > 0; --n)
            text += bDoubleByte && Chance(30) ? std::string("\x82\xA0") : std::string("5/");
        if (bDoubleByte || Chance(50))
            text += kLeads[Pick(static_cast<int>(sizeof kLeads - 1))];
        if (Chance(50))
            text += static_cast<char>(Chance(50) ? ' ' : '/');
        break;
    }
    case 7: {
        // Long texts, to 100,000 bytes, around the edit's default limit too.
        static const int kLengths[] = {29999, 30000, 30001, 32766, 32767, 65535, 65536, 100000};
        const int length = Chance(50) ? kLengths[Pick(static_cast<int>(std::size(kLengths)))]
                                      : Pick(100001);
        text.resize(static_cast<size_t>(length));
        for (char& c : text)
            c = static_cast<char>(Chance(90) ? '0' + Pick(10) : 1 + Pick(255));
        // Not a lead byte last: the platform converts such a text to
        // Unicode without its terminator, and its edit reads on past the
        // end (a fault of the platform's, met by any edit; short texts
        // end in lone lead bytes above, where the reading stops soon).
        if (!text.empty() && IsDBCSLeadByte(static_cast<BYTE>(text.back())))
            text.back() = '0';
        break;
    }
    default:
        break;
    }
    return text;
}

void Soak::SendPickerMessage(UINT message)
{
    const HWND hWnd = Control();
    std::memset(g_buffer, Chance(50) ? 0 : 0xA5, 4096);
    const auto lBuffer = reinterpret_cast<LPARAM>(g_buffer);
    switch (message) {
    case WM_SETTEXT: {
        static std::string text;
        text = RandomText();
        SendMessageA(hWnd, WM_SETTEXT, 0, Chance(5) ? 0 : reinterpret_cast<LPARAM>(text.c_str()));
        break;
    }
    case WM_GETTEXT: {
        const WPARAM sizes[] = {0, 1, 2, 10, 4096, sizeof g_buffer};
        const WPARAM size = sizes[Pick(static_cast<int>(std::size(sizes)))];
        SendMessageA(hWnd, WM_GETTEXT, size, size == 0 && Chance(50) ? 0 : lBuffer);
        break;
    }
    case DTM_SETSYSTEMTIME: {
        const SYSTEMTIME st = RandomSystemTime();
        std::memcpy(g_buffer, &st, sizeof st);
        const WPARAM flag = Chance(80) ? static_cast<WPARAM>(Pick(2)) : EdgeNumber();
        SendMessageA(hWnd, message, flag, Chance(5) ? 0 : lBuffer);
        break;
    }
    case DTM_SETRANGE: {
        const SYSTEMTIME range[2] = {RandomSystemTime(), RandomSystemTime()};
        std::memcpy(g_buffer, range, sizeof range);
        const WPARAM flags = Chance(80) ? static_cast<WPARAM>(Pick(4)) : EdgeNumber();
        SendMessageA(hWnd, message, flags, Chance(5) ? 0 : lBuffer);
        break;
    }
    case DTM_SETMCCOLOR:
        SendMessageA(hWnd, message, Chance(80) ? static_cast<WPARAM>(Pick(8)) : EdgeNumber(),
                     static_cast<LPARAM>(Chance(20) ? 0xFFFFFFFF : m_rng() & 0xFFFFFF));
        break;
    case DTM_GETMCCOLOR:
        SendMessageA(hWnd, message, Chance(80) ? static_cast<WPARAM>(Pick(8)) : EdgeNumber(), 0);
        break;
    case DTM_SETMCFONT:
    case WM_SETFONT:
        SendMessageA(hWnd, message,
                     reinterpret_cast<WPARAM>(m_fonts[static_cast<size_t>(
                         Pick(static_cast<int>(m_fonts.size())))]),
                     Pick(2));
        break;
    case DTM_SETFORMATA:
    case DTM_SETFORMATW: {
        // A terminated string, narrow or wide.
        for (int i = 0; i < 64; ++i)
            g_buffer[i] = static_cast<unsigned char>(Chance(80) ? "dMy/ -'"[Pick(7)] : Pick(256));
        std::memset(g_buffer + 64, 0, 4);
        SendMessageA(hWnd, message, 0, Chance(20) ? 0 : lBuffer);
        break;
    }
    case DTM_GETDATETIMEPICKERINFO:
        reinterpret_cast<DWORD*>(g_buffer)[0] = static_cast<DWORD>(Chance(80) ? 56 : EdgeNumber());
        SendMessageA(hWnd, message, 0, lBuffer);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_CHAR: {
        // To the edit child, which holds the focus whenever the control has
        // it: sent to the control's own window they would drive the
        // picker's hidden field editor, which here reads freed memory once
        // its fields have changed under it (a fault of the platform's).
        const HWND hWndTarget = Child(CTempicor::kEditId);
        static const WPARAM kKeys[] = {VK_UP,     VK_DOWN,  VK_F4,    VK_ESCAPE, VK_RETURN,
                                       VK_TAB,    VK_LEFT,  VK_RIGHT, VK_HOME,   VK_END,
                                       VK_DELETE, VK_BACK,  VK_SPACE, '5',       '/'};
        const WPARAM key = Chance(70) ? kKeys[Pick(static_cast<int>(std::size(kKeys)))]
                                      : static_cast<WPARAM>(Pick(256));
        SendMessageA(hWndTarget, message, key,
                     Chance(70) ? 1 : static_cast<LPARAM>(m_rng() & 0xFFFFFFFF));
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEMOVE: {
        // In native drop-down mode presses go to the picker class, whose
        // field handling here reads freed memory after a while of random
        // traffic (a fault of the platform's, in its own drop-down mode).
        if (!OwnDropDown())
            return;
        RECT client = {};
        GetClientRect(hWnd, &client);
        const int x = Chance(80) ? Pick(client.right + 2) - 1 : static_cast<short>(m_rng());
        const int y = Chance(80) ? Pick(client.bottom + 2) - 1 : static_cast<short>(m_rng());
        SendMessageA(hWnd, message, static_cast<WPARAM>(Pick(32)), MAKELPARAM(x, y));
        break;
    }
    case WM_COMMAND:
        if (Chance(60))
            SendMessageA(hWnd, message, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                         reinterpret_cast<LPARAM>(Child(CTempicor::kButtonId)));
        else
            SendMessageA(hWnd, message, EdgeNumber(), 0);
        break;
    case UWM_CLOSECALENDAR:
        SendMessageA(hWnd, message, Chance(80) ? static_cast<WPARAM>(Pick(2)) : EdgeNumber(), 0);
        break;
    case WM_SIZE:
        SendMessageA(hWnd, message, static_cast<WPARAM>(Pick(5)),
                     MAKELPARAM(static_cast<WORD>(EdgeNumber()), static_cast<WORD>(EdgeNumber())));
        break;
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        const HDC hDC = GetDC(hWnd);
        SendMessageA(hWnd, message, message == WM_PAINT && Chance(50) ? 0 : reinterpret_cast<WPARAM>(hDC),
                     PRF_CLIENT);
        ReleaseDC(hWnd, hDC);
        break;
    }
    default:
        // Messages that take numbers only, or a pointer to a record that
        // fits in the buffer.
        // DTM_GETIDEALSIZE writes a SIZE wherever lParam points, even to 0.
        SendMessageA(hWnd, message, EdgeNumber(),
                     message == DTM_GETIDEALSIZE || (message != WM_TIMER && Chance(50)) ? lBuffer
                                                                                         : 0);
        break;
    }
}

// The messages the system sends about a change of focus, enabling or
// capture are not among them: the soak makes those changes for real
// (MoveFocus, enable toggles, clicks), and raw ones would tell the picker
// class of a state its windows are not in. Nor are a right button's release
// and WM_CONTEXTMENU: at a random place they open the dialog's system menu,
// whose loop waits for the user.
void Soak::SendRandomMessage()
{
    static const UINT kMessages[] = {
        WM_SETTEXT, WM_SETTEXT, WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, DTM_SETSYSTEMTIME,
        DTM_SETSYSTEMTIME, DTM_GETSYSTEMTIME, DTM_SETRANGE, DTM_GETRANGE, DTM_SETFORMATA,
        DTM_SETFORMATW, DTM_SETMCCOLOR, DTM_GETMCCOLOR, DTM_GETMONTHCAL, DTM_SETMCFONT,
        DTM_GETMCFONT, DTM_SETMCSTYLE, DTM_GETMCSTYLE, DTM_CLOSEMONTHCAL,
        DTM_GETDATETIMEPICKERINFO, DTM_GETIDEALSIZE, WM_SETFONT, WM_GETFONT, WM_KEYDOWN,
        WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_CHAR, WM_CHAR, WM_LBUTTONDOWN, WM_LBUTTONUP,
        WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_MOUSEMOVE, WM_COMMAND,
        WM_COMMAND, UWM_CLOSECALENDAR, WM_CANCELMODE, WM_SIZE, WM_ERASEBKGND, WM_PAINT,
        WM_PRINTCLIENT, WM_GETDLGCODE, WM_NCHITTEST, WM_SETCURSOR, WM_TIMER, WM_MOUSEWHEEL,
        WM_GETOBJECT, WM_UPDATEUISTATE, WM_CLEAR, WM_PASTE, WM_COPY, WM_CUT, WM_UNDO,
        EM_SETSEL, EM_REPLACESEL, EM_LIMITTEXT,
    };
    const UINT message = kMessages[Pick(static_cast<int>(std::size(kMessages)))];
    char name[32];
    std::snprintf(name, sizeof name, "message 0x%04X", message);
    m_strAction = name;
    if (message == EM_REPLACESEL) {
        // Sent to the edit child, as a parent that reaches into it may.
        static std::string text;
        text = RandomText();
        if (const HWND hWndEdit = Child(CTempicor::kEditId))
            SendMessageA(hWndEdit, message, Pick(2), reinterpret_cast<LPARAM>(text.c_str()));
        return;
    }
    SendPickerMessage(message);
}

void Soak::SendRandomNotify()
{
    // A made-up notification to the control, from one of its windows or
    // none, with room behind the header for any record.
    m_strAction = "made-up WM_NOTIFY";
    static const UINT kCodes[] = {MCN_SELECT,    MCN_SELCHANGE, MCN_GETDAYSTATE, NM_KILLFOCUS,
                                 NM_SETFOCUS,   NM_CLICK,      TTN_GETDISPINFOA, DTN_DROPDOWN,
                                 DTN_CLOSEUP,   DTN_DATETIMECHANGE, NM_CUSTOMDRAW, 0};
    std::memset(g_buffer, 0, 4096);
    auto* pHeader = reinterpret_cast<NMSELCHANGE*>(g_buffer);
    const HWND hWndMonthCal = reinterpret_cast<HWND>(SendMessageA(Control(), DTM_GETMONTHCAL, 0, 0));
    // Only windows that talk to the control: a header naming another goes
    // to the picker class, which acts on a month calendar's notification
    // from whoever claims to send it.
    std::vector<HWND> senders;
    for (const HWND hWndSender : {Child(CTempicor::kEditId), Child(CTempicor::kButtonId), hWndMonthCal}) {
        if (hWndSender != nullptr)
            senders.push_back(hWndSender);
    }
    if (senders.empty())
        return;
    pHeader->nmhdr.hwndFrom = senders[static_cast<size_t>(Pick(static_cast<int>(senders.size())))];
    pHeader->nmhdr.idFrom = static_cast<UINT_PTR>(Pick(4));
    pHeader->nmhdr.code = (kCodes[Pick(static_cast<int>(std::size(kCodes)))]);
    pHeader->stSelStart = RandomSystemTime();
    pHeader->stSelEnd = pHeader->stSelStart;
    char name[64];
    std::snprintf(name, sizeof name, "made-up WM_NOTIFY %d from %p", static_cast<int>(pHeader->nmhdr.code),
                  static_cast<void*>(pHeader->nmhdr.hwndFrom));
    m_strAction = name;
    m_pOwnNotify = &pHeader->nmhdr;
    SendMessageA(Control(), WM_NOTIFY, pHeader->nmhdr.idFrom, reinterpret_cast<LPARAM>(pHeader));
    m_pOwnNotify = nullptr;
}

void Soak::RealInput()
{
    const HWND hWndMonthCal =
        reinterpret_cast<HWND>(SendMessageA(Control(), DTM_GETMONTHCAL, 0, 0));
    switch (Pick(8)) {
    case 0: {
        m_strAction = "keys";
        static const WORD kKeys[] = {VK_UP, VK_DOWN, VK_F4, VK_ESCAPE, VK_RETURN, VK_TAB,
                                     VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_DELETE, VK_BACK};
        const WORD key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
        if (Chance(15))
            PressKeys(key, VK_SHIFT);
        else if (Chance(10))
            PressKeys(VK_DOWN, VK_MENU);
        else
            PressKeys(key);
        break;
    }
    case 1: {
        m_strAction = "typing";
        static const char kChars[] = "0123456789//..--ab ";
        std::string text;
        for (int n = 1 + Pick(6); n > 0; --n)
            text += kChars[Pick(static_cast<int>(sizeof kChars - 1))];
        TypeChars(text);
        break;
    }
    case 2: {
        m_strAction = "paste";
        const std::string text = RandomText().substr(0, 2000);
        if (OpenClipboard(m_pDialog->m_hWnd)) {
            EmptyClipboard();
            if (const HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
                std::memcpy(GlobalLock(hText), text.c_str(), text.size() + 1);
                GlobalUnlock(hText);
                if (SetClipboardData(CF_TEXT, hText) == nullptr)
                    GlobalFree(hText);
            }
            CloseClipboard();
        }
        if (const HWND hWndEdit = Child(CTempicor::kEditId))
            SendMessageA(hWndEdit, WM_PASTE, 0, 0);
        break;
    }
    case 3:
    case 4: {
        m_strAction = "click on the control";
        // The button, the edit child, or anywhere on the face.
        const HWND hWndButton = Child(CTempicor::kButtonId);
        RECT rect = {};
        POINT pt = {};
        if (hWndButton != nullptr && Chance(50)) {
            GetClientRect(hWndButton, &rect);
            pt = {rect.right / 2, rect.bottom / 2};
            ClientToScreen(hWndButton, &pt);
        } else if (!OwnDropDown()) {
            // Presses on the face go to the picker class (see above).
            const HWND hWndEdit = Child(CTempicor::kEditId);
            GetClientRect(hWndEdit, &rect);
            pt = {Pick(rect.right + 1), Pick(rect.bottom + 1)};
            ClientToScreen(hWndEdit, &pt);
        } else {
            GetClientRect(Control(), &rect);
            pt = {Pick(rect.right + 1), Pick(rect.bottom + 1)};
            ClientToScreen(Control(), &pt);
        }
        ClickAtScreen(pt, Chance(20) ? 2 : 1, false);
        break;
    }
    case 5:
    case 6: {
        m_strAction = "click on the calendar";
        if (hWndMonthCal == nullptr || !IsWindowVisible(hWndMonthCal))
            return;
        // Days, arrows, the title with its month menu and year editor.
        RECT rect = {};
        GetClientRect(hWndMonthCal, &rect);
        MCHITTESTINFO ht = {};
        ht.cbSize = sizeof ht;
        ht.pt = {Pick(rect.right), Chance(40) ? Pick(25) : Pick(rect.bottom)};
        SendMessageA(hWndMonthCal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht));
        POINT pt = ht.pt;
        ClientToScreen(hWndMonthCal, &pt);
        ClickAtScreen(pt, Chance(10) ? 2 : 1, ht.uHit == MCHT_TITLEMONTH);
        break;
    }
    default: {
        m_strAction = "click elsewhere";
        const HWND hWndOther = m_pDialog->GetDlgItem(IDC_TEST_EDIT);
        POINT pt = {3, 3};
        ClientToScreen(Chance(50) && hWndOther != nullptr ? hWndOther : m_pDialog->m_hWnd, &pt);
        ClickAtScreen(pt, 1, false);
        break;
    }
    }
}

void Soak::FlipStyle()
{
    m_strAction = "style flip";
    const HWND hWnd = Control();
    static const DWORD kBits[] = {kReadOnlyStyle, kReadOnlyStyle, DTS_RIGHTALIGN, DTS_SHOWNONE,
                                  DTS_UPDOWN, WS_BORDER, WS_TABSTOP, WS_DISABLED, ES_NUMBER};
    if (Chance(20)) {
        m_pControl->SetReadOnly(Pick(2));
        return;
    }
    if (Chance(10)) {
        const LONG exStyle = GetWindowLongA(hWnd, GWL_EXSTYLE);
        SetWindowLongA(hWnd, GWL_EXSTYLE, exStyle ^ WS_EX_CLIENTEDGE);
        return;
    }
    const LONG style = GetWindowLongA(hWnd, GWL_STYLE);
    SetWindowLongA(hWnd, GWL_STYLE,
                   style ^ static_cast<LONG>(kBits[Pick(static_cast<int>(std::size(kBits)))]));
    if (Chance(30))
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Soak::Broadcast()
{
    const HWND hWnd = Control();
    if (Chance(50)) {
        m_strAction = "intl broadcast";
        static const char kIntl[] = "intl";
        static const char kOther[] = "Windows";
        const LPARAM section = Chance(70) ? reinterpret_cast<LPARAM>(kIntl)
                               : Chance(50) ? reinterpret_cast<LPARAM>(kOther) : 0;
        SendMessageA(hWnd, WM_SETTINGCHANGE, 0, section);
        if (const HWND hWndEdit = Child(CTempicor::kEditId))
            SendMessageA(hWndEdit, WM_SETTINGCHANGE, 0, section);
        return;
    }
    m_strAction = "theme broadcast";
    if (Chance(50)) {
        m_bThemeOn = !m_bThemeOn;
        InstallSoakTheme(m_bThemeOn);
    }
    SendMessageA(hWnd, WM_THEMECHANGED, 0, 0);
    for (const int nID : {CTempicor::kEditId, CTempicor::kButtonId}) {
        if (const HWND hWndChild = Child(nID))
            SendMessageA(hWndChild, WM_THEMECHANGED, 0, 0);
    }
}

void Soak::ChangeFont()
{
    m_strAction = "font change";
    SendPickerMessage(Chance(70) ? WM_SETFONT : DTM_SETMCFONT);
}

void Soak::MoveFocus()
{
    m_strAction = "focus move";
    switch (Pick(5)) {
    case 0: ::SetFocus(m_pDialog->GetDlgItem(IDC_TEST_EDIT)); break;
    case 1: ::SetFocus(Control()); break;
    case 2: ::SetFocus(Child(CTempicor::kButtonId)); break;
    case 3: ::SetFocus(Child(CTempicor::kEditId)); break;
    default: EnableWindow(Control(), Pick(2)); break;
    }
}

void Soak::Resize()
{
    m_strAction = "resize";
    static const int kSizes[] = {0, 1, 2, 15, 16, 17, 22, 40, 134, 400, 3000};
    const int cx = kSizes[Pick(static_cast<int>(std::size(kSizes)))];
    const int cy = kSizes[Pick(static_cast<int>(std::size(kSizes)))];
    if (Chance(10)) {
        ShowWindow(Control(), Chance(50) ? SW_HIDE : SW_SHOW);
        return;
    }
    SetWindowPos(Control(), nullptr, Pick(40) - 10, Pick(40) - 10, cx, cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (Chance(50) ? SWP_NOMOVE : 0));
}

void Soak::CallPublicMethod()
{
    m_strAction = "public method";
    switch (Pick(4)) {
    case 0: {
        static const UINT kIds[] = {0, 130, 131, 999};
        m_pControl->SetButtonBitmaps(kIds[Pick(4)], kIds[Pick(3)]);
        break;
    }
    case 1: m_pControl->SetValidCharsOnly(Pick(2)); break;
    case 2: {
        const std::string chars = RandomText().substr(0, 20);
        m_pControl->SetValidChars(Chance(20) ? nullptr : chars.c_str());
        break;
    }
    default: {
        const std::string text = RandomText();
        m_pControl->IsValidDateString(Chance(30) ? nullptr : text.c_str());
        break;
    }
    }
}

void Soak::ArmDestruction()
{
    m_strAction = "destruction armed";
    // The control's own notifications. Not the edit child's EN_* commands,
    // which the control passes on from inside the platform's edit: that edit
    // reads its freed state once it is destroyed inside its own EN_CHANGE,
    // as it would in any dialog.
    static const DestroyOn kWays[] = {
        {WM_NOTIFY, NM_KILLFOCUS}, {WM_NOTIFY, NM_KILLFOCUS},       {WM_NOTIFY, DTN_CLOSEUP},
        {WM_NOTIFY, DTN_CLOSEUP},  {WM_NOTIFY, DTN_DROPDOWN},       {WM_NOTIFY, DTN_DATETIMECHANGE},
        {WM_NOTIFY, NM_SETFOCUS},
    };
    m_destroyOn = kWays[Pick(static_cast<int>(std::size(kWays)))];
}

void Soak::DestroySomehow()
{
    switch (Pick(3)) {
    case 0:
        m_strAction = "control's window destroyed";
        CollectButtonObjects();
        m_pControl->DestroyWindow();
        break;
    case 1:
        m_strAction = "control deleted";
        CollectButtonObjects();
        m_pControl.reset();
        break;
    default:
        m_strAction = "dialog destroyed";
        CollectButtonObjects();
        m_pDialog->DestroyWindow();
        break;
    }
}
