// The edit child in a dialog, through real windows and real input: what the
// dialog hears while the user types (the character filter, the date change
// after every accepted character), focus leaving the control, Esc and Enter,
// the re-creation when the read-only style flips, the locale refresh, the
// read-only look, and input that is too long or outside the code page.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DateText.h"
#include "DialogHostedControl.h"
#include "Input.h"
#include "LocaleBuffers.h"
#include "LookOverride.h"
#include "Pump.h"
#include "Recording.h"
#include "Screenshot.h"
#include "Tempicor.h"
#include "TempicorEditCtrl.h"
#include "TestDialogIds.h"

namespace {

// Reads the text at its full reported length, so long texts are not cut short as in a fixed
// buffer. The string gets one byte more than reported, for the terminator GetWindowTextA writes;
// an empty text gives a buffer of one byte and the result "".
std::string TextOf(HWND hWnd)
{
    const int length = GetWindowTextLengthA(hWnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(hWnd, text.data(), length + 1);
    // The reported length may be larger than what is copied, and the terminator is in the string
    // too. Cutting at the first null leaves exactly the text, so comparisons with a literal hold.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Gives only the first character: a separator ". " comes back as '.'. If the locale call fails,
// the buffer is still the empty string and the result is the null character.
char LocaleSeparator()
{
    char sep[8] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, sep, sizeof sep);
    return sep[0];
}

// Comparing raw bytes is enough here: SYSTEMTIME is eight WORDs with no padding between them, so
// each byte belongs to a field.
bool IsAllZero(const SYSTEMTIME& st)
{
    static const SYSTEMTIME zero = {};
    return std::memcmp(&st, &zero, sizeof st) == 0;
}

// A dialog with the control, the focus in its edit child and an empty log.
struct TypingHost : DialogHostedControl {
    TypingHost()
    {
        // The ASSERT macros cannot be used in a constructor, so the result is kept and the tests
        // assert it before they use the host.
        opened = Open();
        FocusEdit();
    }
    void FocusEdit()
    {
        // The focus change itself makes notifications. The queue is emptied before the log is
        // cleared, so that none of them is still under way and turns up among those a test
        // expects.
        SetFocus(Edit());
        PumpUntilIdle();
        dialog.log.Clear();
    }
    // The text set and selected without anything recorded.
    void Start(const char* pszText, int nSelStart, int nSelEnd)
    {
        // The text goes in first because setting it resets the selection. The log is cleared last,
        // since both steps may send notifications that the user did not cause.
        control.SetWindowText(pszText);
        ::SendMessageA(Edit(), EM_SETSEL, static_cast<WPARAM>(nSelStart), nSelEnd);
        dialog.log.Clear();
    }
    // The tests compare whole sequences, so entries of the dialog's other children and of its own
    // buttons must not be among them.
    NotificationLog FromControl() const { return dialog.log.From(IDC_TEST_PICKER); }

    // What the dialog hears from the control, in the control's name.
    Notification Command(int code) const { return {WM_COMMAND, code, IDC_TEST_PICKER, control.m_hWnd}; }
    // The sender in the expected entry is the control's window, not the edit child's: a
    // notification that came straight from the inner edit would not match.
    Notification Notify(int code) const { return {WM_NOTIFY, code, IDC_TEST_PICKER, control.m_hWnd}; }
    // The DTN codes are unsigned numbers counted down from zero, while the log keeps codes as int.
    // The cast makes the two comparable and avoids a narrowing error in the braces.
    Notification DateChange() const { return Notify(static_cast<int>(DTN_DATETIMECHANGE)); }

    bool opened = false;
};

// A character the keyboard layout cannot type, as the system delivers it.
void TypeUnicode(wchar_t ch)
{
    // One press and one release, both carrying the UTF-16 unit in the scan code field with no
    // virtual key. A single wchar_t is sent, so a character that needs a surrogate pair does not
    // fit.
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = ch;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    // Added to the flags, not assigned: the release needs KEYEVENTF_UNICODE as well, or its scan
    // code would be taken for a real key.
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
    PumpUntilIdle();
}

// ---------------------------------------------------------------------------
// Typing

TEST(Typing, EachAcceptedCharacterReportsTheChangeAndThenTheParsedDate)
{
    TypingHost host;
    ASSERT_TRUE(host.opened);
    // Day 13 cannot be a month, so a parser that swaps day and month cannot pass with this date.
    SYSTEMTIME want = {};
    want.wYear = 2008;
    want.wMonth = 12;
    want.wDay = 13;
    // The text is made with the locale's own format instead of a fixed literal, so the typed
    // characters and the expected date follow the regional settings of the machine.
    const std::string text(FormatDateText(DateFromSystemTime(want)));

    for (char ch : text) {
        SCOPED_TRACE(std::string("typing ") + ch);
        // Cleared before each character, so every single one must give its own three
        // notifications. One log for the whole text would not show which character missed its
        // report.
        host.dialog.log.Clear();
        TypeText(std::string(1, ch));
        EXPECT_TRUE(host.FromControl().Matches(
            {host.Command(EN_UPDATE), host.Command(EN_CHANGE), host.DateChange()}));
    }
    EXPECT_EQ(TextOf(host.Edit()), text);
    // The log was last cleared before the final character, so this entry belongs to the complete
    // text. The dates reported for half-typed texts are not compared, as a beginning of a date may
    // or may not parse.
    const Notification& last = host.dialog.log.Entries().back();
    EXPECT_EQ(last.dwFlags, static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(last.st.wYear, 2008);
    EXPECT_EQ(last.st.wMonth, 12);
    EXPECT_EQ(last.st.wDay, 13);
}

TEST(Typing, TextThatIsNotADateGivesGdtValidWithAnAllZeroDate)
{
    TypingHost host;
    ASSERT_TRUE(host.opened);
    TypeText("x");
    // An ASSERT, because the lines below take the last log entry, and an empty log has none.
    ASSERT_TRUE(host.FromControl().Matches(
        {host.Command(EN_UPDATE), host.Command(EN_CHANGE), host.DateChange()}));
    const Notification& change = host.dialog.log.Entries().back();
    // The flag says GDT_VALID even for text that is no date, so a receiver has to look at the date
    // itself: all fields zero means that nothing could be parsed.
    EXPECT_EQ(change.dwFlags, static_cast<DWORD>(GDT_VALID));
    EXPECT_TRUE(IsAllZero(change.st));
    EXPECT_FALSE(host.control.IsValidDateString());
}

// What the dialog hears for one key.
enum class Heard {
    Nothing,          // refused: no change, no notification
    ChangeAndDate,    // EN_UPDATE, EN_CHANGE, DTN_DATETIMECHANGE
    DateOnly,         // DTN_DATETIMECHANGE without a change of the text
};

// One row of the filter table. Either chTyped or vk acts, and a chTyped other than 0 wins. The
// last two members have default values, so a row may end after heard and then runs with the
// locale's own separator and pattern.
struct FilterCase {
    const char* name;
    BOOL bFilterOn;
    const char* pszValidChars; // null: the default set
    const char* pszStartText;  // all of it selected when bSelectAll, else caret at the end
    bool bSelectAll;
    char chTyped;       // a character typed, or 0 when vk is pressed
    WORD vk;            // with Ctrl when bCtrl
    bool bCtrl;
    const char* pszWantText; // null: as before
    Heard heard;
    const char* pszSeparator = nullptr; // null: the locale's date separator
    const char* pszPattern = nullptr;   // null: the locale's short-date pattern
};

TEST(Typing, FilterAcceptsOnlyTheAllowedCharactersAndLetsControlCharactersThrough)
{
    const char sep = LocaleSeparator();
    // A named string and not a temporary, because the table below keeps only the c_str() pointer,
    // which must stay valid until the loop is done.
    const std::string sepResult = std::string("1") + sep;
    // The slash row depends on the machine: where the separator is '/', typing it after "1" must
    // give "1/"; where it is '.', the same key must be refused and the text stays "1".
    const bool bSlashIsSeparator = sep == '/';
    // Backspace, Ctrl+C and Ctrl+V reach the edit as control characters (0x08, 0x03, 0x16) and
    // pass the filter. The date change follows the character, not a change of text, hence DateOnly
    // for Backspace in an empty text and for Ctrl+C. Delete sends no character at all, and its
    // date change comes from the changed text.
    const FilterCase cases[] = {
        {"default set: digit", TRUE, nullptr, "1", false, '5', 0, false, "15", Heard::ChangeAndDate},
        {"default set: the locale's separator", TRUE, nullptr, "1", false, sep, 0, false,
         sepResult.c_str(), Heard::ChangeAndDate},
        {"default set: slash", TRUE, nullptr, "1", false, '/', 0, false,
         bSlashIsSeparator ? "1/" : nullptr, bSlashIsSeparator ? Heard::ChangeAndDate : Heard::Nothing},
        {"default set: dash", TRUE, nullptr, "1", false, '-', 0, false, nullptr, Heard::Nothing},
        {"default set: letter", TRUE, nullptr, "1", false, 'a', 0, false, nullptr, Heard::Nothing},
        {"default set: space", TRUE, nullptr, "1", false, ' ', 0, false, nullptr, Heard::Nothing},
        // Next to the digits: '/' (0x2F) and ':' (0x3A), where neither is the separator.
        {"default set: colon", TRUE, nullptr, "1", false, ':', 0, false, nullptr, Heard::Nothing},
        {"default set, separator '.': slash", TRUE, nullptr, "1", false, '/', 0, false, nullptr,
         Heard::Nothing, ".", "d.M.yyyy"},
        {"default set, separator '.': colon", TRUE, nullptr, "1", false, ':', 0, false, nullptr,
         Heard::Nothing, ".", "d.M.yyyy"},
        {"default set, separator '.': dot", TRUE, nullptr, "1", false, '.', 0, false, "1.",
         Heard::ChangeAndDate, ".", "d.M.yyyy"},
        // Every character of the locale's form: both of a separator ". ",
        // and the pattern's literals, quoted text and trailing dot included.
        {"default set, separator '. ': space", TRUE, nullptr, "1.", false, ' ', 0, false, "1. ",
         Heard::ChangeAndDate, ". ", "d. M. yyyy"},
        {"default set, separator '. ': slash", TRUE, nullptr, "1", false, '/', 0, false, nullptr,
         Heard::Nothing, ". ", "d. M. yyyy"},
        {"default set, quoted text", TRUE, nullptr, "1", false, 'r', 0, false, "1r",
         Heard::ChangeAndDate, ".", "d.MM.yyyy 'r'."},
        {"default set, quote mark", TRUE, nullptr, "1", false, '\'', 0, false, nullptr,
         Heard::Nothing, ".", "d.MM.yyyy 'r'."},
        {"default set, trailing dot", TRUE, nullptr, "1", false, '.', 0, false, "1.",
         Heard::ChangeAndDate, "-", "d-MM-yyyy."},
        {"given set: dash", TRUE, "0123456789/-.", "1", false, '-', 0, false, "1-", Heard::ChangeAndDate},
        {"given set: dot", TRUE, "0123456789/-.", "1", false, '.', 0, false, "1.", Heard::ChangeAndDate},
        {"given set: slash", TRUE, "0123456789/-.", "1", false, '/', 0, false, "1/", Heard::ChangeAndDate},
        {"given set: letter", TRUE, "0123456789/-.", "1", false, 'a', 0, false, nullptr, Heard::Nothing},
        {"given set, filter off: letter", FALSE, "0123456789/-.", "1", false, 'a', 0, false, "1a",
         Heard::ChangeAndDate},
        {"default set, filter off: letter", FALSE, nullptr, "1", false, 'a', 0, false, "1a",
         Heard::ChangeAndDate},
        {"Backspace", TRUE, nullptr, "12", false, 0, VK_BACK, false, "1", Heard::ChangeAndDate},
        {"Backspace in an empty text", TRUE, nullptr, "", false, 0, VK_BACK, false, "", Heard::DateOnly},
        {"Ctrl+V pastes unfiltered", TRUE, "0123456789", "", false, 0, 'V', true, "ab-c",
         Heard::ChangeAndDate},
        {"Ctrl+C copies and changes nothing", TRUE, nullptr, "12", true, 0, 'C', true, "12",
         Heard::DateOnly},
        {"Delete is no character, but changes the text", TRUE, nullptr, "12", true, 0, VK_DELETE,
         false, "", Heard::ChangeAndDate},
    };

    // All rows share one dialog, so each row has to set everything it depends on: separator,
    // pattern, filter, set, clipboard, text and selection.
    TypingHost host;
    ASSERT_TRUE(host.opened);
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The separator and the pattern are globals. Reading the locale's values back first undoes
        // the row before; otherwise a row with null would still run with, say, "." and "d.M.yyyy".
        ReadDateSeparator();
        ReadShortDatePattern();
        if (c.pszSeparator != nullptr)
            lstrcpyA(g_szDateSeparator, c.pszSeparator);
        if (c.pszPattern != nullptr)
            lstrcpyA(g_szShortDatePattern, c.pszPattern);
        // Switch and set are independent of each other: the rows with a given set and the filter
        // off still let an 'a' through.
        host.control.SetValidCharsOnly(c.bFilterOn);
        host.control.SetValidChars(c.pszValidChars);
        // Filled again for each row, since the Ctrl+C row replaces the content with its own "12".
        // The text holds letters and a dash, which the paste row's set of digits does not allow,
        // so a filtered paste would show.
        PutOnClipboard("ab-c");
        const int nLength = static_cast<int>(std::strlen(c.pszStartText));
        // Start text "12": with bSelectAll the selection runs from 0 to 2, otherwise it is 2 to 2,
        // which is the caret behind the last character.
        host.Start(c.pszStartText, c.bSelectAll ? 0 : nLength, nLength);

        if (c.chTyped != 0)
            TypeText(std::string(1, c.chTyped));
        else if (c.bCtrl)
            PressKey(c.vk, VK_CONTROL);
        else
            PressKey(c.vk);

        // A null pszWantText means the key was refused, so the start text itself is the expected
        // result.
        EXPECT_EQ(TextOf(host.Edit()), c.pszWantText != nullptr ? c.pszWantText : c.pszStartText);
        const NotificationLog heard = host.FromControl();
        switch (c.heard) {
        case Heard::Nothing:
            EXPECT_TRUE(heard.Matches({}));
            break;
        case Heard::ChangeAndDate:
            EXPECT_TRUE(heard.Matches(
                {host.Command(EN_UPDATE), host.Command(EN_CHANGE), host.DateChange()}));
            break;
        case Heard::DateOnly:
            EXPECT_TRUE(heard.Matches({host.DateChange()}));
            break;
        }
    }
    // The globals outlive this test; without this, later tests in the same process would run with
    // the last row's settings.
    ReadDateSeparator();
    ReadShortDatePattern();
}

// Every change of the text by the user reaches the dialog as a date change,
// also the ways that are no typed character; a way that changes nothing
// tells nothing. (The menu's keys are those of the English menu.)
TEST(EditsBesidesTyping, KeysAndTheContextMenuReportTheNewDate)
{
    // A plain key, a key with Shift, and an item chosen in the edit's own context menu. None of
    // them arrives as a typed character that the filter would see.
    enum class Way { Key, ShiftKey, Menu };
    struct Case {
        const char* name;
        int nSelStart;
        int nSelEnd;
        bool bDeleteFirst; // the selection deleted before, for an undo
        Way way;
        // A char is wide enough for both meanings: VK_INSERT and VK_DELETE are 0x2D and 0x2E, and
        // the menu's accelerators are plain letters.
        char key;          // a virtual key, or the menu item's accelerator
        const char* pszWantText;
        int nChanges; // the edit's EN_CHANGE; 0: the text stays, nothing is heard
    };
    // This platform's edit reports an undo as two changes.
    const Case cases[] = {
        {"Delete", 2, 2, false, Way::Key, VK_DELETE, "3/5/2008", 1},
        {"Delete at the end changes nothing", 9, 9, false, Way::Key, VK_DELETE, "3/15/2008", 0},
        {"Shift+Delete cuts", 0, 9, false, Way::ShiftKey, VK_DELETE, "", 1},
        {"Shift+Insert pastes", 0, 9, false, Way::ShiftKey, VK_INSERT, "4/1/2009", 1},
        {"the menu's Cut", 0, 9, false, Way::Menu, 't', "", 1},
        {"the menu's Paste", 0, 9, false, Way::Menu, 'p', "4/1/2009", 1},
        {"the menu's Delete", 2, 3, false, Way::Menu, 'd', "3/5/2008", 1},
        {"the menu's Undo", 2, 3, true, Way::Menu, 'u', "3/15/2008", 2},
    };
    TypingHost host;
    ASSERT_TRUE(host.opened);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two cut rows put "3/15/2008" on the clipboard, and a paste row follows each of them.
        // Without the refill those rows would paste the cut text instead of "4/1/2009".
        PutOnClipboard("4/1/2009");
        host.Start("3/15/2008", c.nSelStart, c.nSelEnd);
        // Setting the text leaves nothing to undo, so the undo row needs a deletion by the user
        // first: removing the "1" at 2 to 3 turns "3/15/2008" into "3/5/2008". The log is cleared
        // afterwards, so only the undo counts.
        if (c.bDeleteFirst) {
            PressKey(VK_DELETE);
            ASSERT_EQ(TextOf(host.Edit()), "3/5/2008");
            host.dialog.log.Clear();
        }
        switch (c.way) {
        case Way::Key:
            PressKey(static_cast<WORD>(c.key));
            break;
        case Way::ShiftKey:
            PressKey(static_cast<WORD>(c.key), VK_SHIFT);
            break;
        case Way::Menu:
            ChooseFromContextMenu(host.Edit(), c.key);
            break;
        }
        EXPECT_EQ(TextOf(host.Edit()), c.pszWantText);
        // Here the caret stands at 9, behind the last of nine characters, so Delete has nothing to
        // remove. No date change may be sent either, and there is no last entry to look at.
        if (c.nChanges == 0) {
            EXPECT_TRUE(host.FromControl().Matches({}));
            continue;
        }
        // The change is repeated nChanges times between one update and one date change. For the
        // undo row this gives EN_UPDATE, EN_CHANGE, EN_CHANGE, DTN_DATETIMECHANGE: two changes,
        // but the dialog hears of the date once.
        std::vector<Notification> want = {host.Command(EN_UPDATE)};
        want.insert(want.end(), static_cast<std::size_t>(c.nChanges), host.Command(EN_CHANGE));
        want.push_back(host.DateChange());
        ASSERT_TRUE(host.FromControl().Matches(want));
        const Notification& change = host.dialog.log.Entries().back();
        EXPECT_EQ(change.dwFlags, static_cast<DWORD>(GDT_VALID));
        // The expected date comes from the same parser under the current locale. Where "3/15/2008"
        // is not a date, the notification must carry the all-zero date, so the test does not
        // depend on the regional settings.
        const COleDateTime date = ParseDateText(c.pszWantText);
        if (date.GetStatus() == COleDateTime::valid) {
            const SYSTEMTIME st = DateToSystemTime(date);
            EXPECT_EQ(change.st.wYear, st.wYear);
            EXPECT_EQ(change.st.wMonth, st.wMonth);
            EXPECT_EQ(change.st.wDay, st.wDay);
        } else {
            EXPECT_TRUE(IsAllZero(change.st));
        }
    }
}

// A top-level window of a Unicode class, as a program built for Unicode has,
// that records what its children tell it.
class UnicodeParent {
public:
    UnicodeParent()
    {
        // The class is registered once per process, by the first object made. A second
        // registration under the same name would fail and return 0, and no window could be created
        // from that.
        static const ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &WndProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            wc.lpszClassName = L"TempicorTestUnicodeParent";
            return RegisterClassW(&wc);
        }();
        // The atom stands in for the class name: CreateWindowExW accepts it in the low word of the
        // name pointer.
        hWnd = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)), L"",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        // Set only after the window exists, so messages sent during its creation find no object.
        // WndProc tests for null for that reason, and such messages are not recorded.
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // Destroying the parent also destroys the child windows still in it.
    ~UnicodeParent() { DestroyWindow(hWnd); }
    // The window keeps the address of this object, so a copy would share the handle and destroy
    // the window a second time.
    UnicodeParent(const UnicodeParent&) = delete;
    UnicodeParent& operator=(const UnicodeParent&) = delete;

    HWND hWnd = nullptr;
    NotificationLog log;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The window procedure gets only a handle; the object comes back from the pointer stored
        // with the window.
        auto* self = reinterpret_cast<UnicodeParent*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (self != nullptr && message == WM_NOTIFY)
            self->log.RecordNotify(lParam);
        else if (self != nullptr && message == WM_COMMAND)
            self->log.RecordCommand(wParam, lParam);
        // Recording does not use a message up: everything, recorded or not, still gets the default
        // treatment.
        return DefWindowProcW(hWnd, message, wParam, lParam);
    }
};

// A double-byte character comes to the edit child as its lead byte and then
// its trail byte: the dialog hears of it once, with the date of the text
// that holds it.
TEST(DoubleByte, OneCharacterGivesOneDateChangeWithTheNewText)
{
    // The expected texts are byte strings of code page 932. Under another code page the typed
    // characters would convert to other bytes, so the test is skipped instead of failing.
    if (GetACP() != 932)
        GTEST_SKIP() << "needs the Japanese code page";
    // Declared before the control, so the control object is destroyed first, while its parent
    // window still exists.
    UnicodeParent parent;
    CTempicor control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 200, 32}, parent.hWnd,
                               IDC_TEST_PICKER));
    const HWND hWndEdit = control.GetEditCtrl()->m_hWnd;
    // The texts in the code page: U+5E74, U+6708 and U+65E5 are two bytes each.
    const struct {
        const char* name;
        // The literals are split because a hex escape takes in all hex digits that follow: "\x4E"
        // directly before "12" would be read as the single escape \x4E12.
        const char* pszStartText;
        bool bSelectAll; // else the caret at the end
        wchar_t chTyped;
        const char* pszWantText;
    } cases[] = {
        {"over a date", "2008/12/13", true, L'\x5E74', "\x94\x4E"},
        {"completing a date", "2008\x94\x4E" "12\x8C\x8E" "13", false, L'\x65E5',
         "2008\x94\x4E" "12\x8C\x8E" "13\x93\xFA"},
    };
    SetForegroundWindow(parent.hWnd);
    SetFocus(hWndEdit);
    PumpUntilIdle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control.SetWindowText(c.pszStartText);
        // The length counts bytes: 12 for the second start text, which has eight digits and two
        // characters of two bytes. An edit limits a selection to its text, so the caret ends up
        // behind the last character even if the edit counts in characters.
        const int nLength = GetWindowTextLengthA(hWndEdit);
        SendMessageA(hWndEdit, EM_SETSEL, c.bSelectAll ? 0 : nLength, nLength);
        PumpUntilIdle();
        parent.log.Clear();
        TypeUnicode(c.chTyped);

        const std::string want = c.pszWantText;
        EXPECT_EQ(TextOf(hWndEdit), want);
        const Notification change = {WM_NOTIFY, static_cast<int>(DTN_DATETIMECHANGE),
                                     IDC_TEST_PICKER, control.m_hWnd};
        // A report for each byte would put a second date change in the log, the first one read
        // while only half of the character was there. Exactly one of each entry is accepted.
        ASSERT_TRUE(parent.log.From(IDC_TEST_PICKER)
                        .Matches({{WM_COMMAND, EN_UPDATE, IDC_TEST_PICKER, control.m_hWnd},
                                  {WM_COMMAND, EN_CHANGE, IDC_TEST_PICKER, control.m_hWnd},
                                  change}));
        const SYSTEMTIME& st = parent.log.Entries().back().st;
        const COleDateTime date = ParseDateText(want.c_str());
        if (date.GetStatus() == COleDateTime::valid) {
            const SYSTEMTIME wantSt = DateToSystemTime(date);
            EXPECT_EQ(st.wYear, wantSt.wYear);
            EXPECT_EQ(st.wMonth, wantSt.wMonth);
            EXPECT_EQ(st.wDay, wantSt.wDay);
        } else {
            EXPECT_TRUE(IsAllZero(st));
        }
    }
}

// ---------------------------------------------------------------------------
// Focus, Esc and Enter

// Stands in for the control's calendar: the control answers DTM_GETMONTHCAL
// with a chosen window and UWM_CLOSECALENDAR with a chosen answer, and
// records what it was asked.
class CalendarStub {
public:
    // Puts Proc in front of the control's window procedure. The procedure it replaces is kept as
    // m_pfnPrevious, both for passing messages on and for the destructor.
    CalendarStub(HWND hWndControl, HWND hWndMonthCal, LRESULT closeAnswer)
        : m_hWndControl(hWndControl), m_hWndMonthCal(hWndMonthCal), m_closeAnswer(closeAnswer),
          m_pfnPrevious(reinterpret_cast<WNDPROC>(
              SetWindowLongPtrA(hWndControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc))))
    {
        // Proc goes through this pointer for every message, so it has to be set before the control
        // receives the next one. No message is dispatched between the two steps.
        s_pActive = this;
    }
    ~CalendarStub()
    {
        // The old procedure goes back in before the pointer is cleared. The other way round, a
        // message in between would reach Proc with a null pointer. The stub must end before the
        // host does, which its place after the host in the tests ensures.
        SetWindowLongPtrA(m_hWndControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnPrevious));
        s_pActive = nullptr;
    }
    CalendarStub(const CalendarStub&) = delete;
    CalendarStub& operator=(const CalendarStub&) = delete;

    std::vector<WPARAM> closeRequests; // wParam of each UWM_CLOSECALENDAR
    std::vector<WPARAM> keysPassed;    // wParam of each WM_KEYDOWN sent to the control

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        CalendarStub* self = s_pActive;
        switch (message) {
        case DTM_GETMONTHCAL:
            return reinterpret_cast<LRESULT>(self->m_hWndMonthCal);
        // Answered here and not passed on, so the control's own calendar code does not run. The
        // chosen answer tells the sender whether a calendar took the key.
        case UWM_CLOSECALENDAR:
            self->closeRequests.push_back(wParam);
            return self->m_closeAnswer;
        case WM_KEYDOWN:
            // Only Escape and Enter are recorded and swallowed. Any other key breaks out of the
            // switch and goes to the control as usual.
            if (wParam == VK_ESCAPE || wParam == VK_RETURN) {
                self->keysPassed.push_back(wParam);
                return 0;
            }
            break;
        default:
            break;
        }
        // CallWindowProcA and not a direct call, because the value that SetWindowLongPtrA returned
        // may be a handle for the system instead of a plain function address.
        return CallWindowProcA(self->m_pfnPrevious, hWnd, message, wParam, lParam);
    }

    // A window procedure has no object of its own, so it finds the stub through this static. That
    // allows one stub at a time: a second one would take over the pointer, and its destructor
    // would clear it.
    static inline CalendarStub* s_pActive = nullptr;
    HWND m_hWndControl;
    HWND m_hWndMonthCal;
    LRESULT m_closeAnswer;
    WNDPROC m_pfnPrevious;
};

// Counts one WM_NOTIFY code wherever it stands in the log; each comparison adds 0 or 1.
int CountNotify(const NotificationLog& log, int code)
{
    int count = 0;
    for (const Notification& n : log.Entries())
        count += n.message == WM_NOTIFY && n.code == code;
    return count;
}

TEST(Focus, LeavingTheControlTellsTheDialogOnceInTheControlsName)
{
    // OtherControl and ReportedMonthCal move the focus to the very same window. They differ only
    // in what the stub answers to DTM_GETMONTHCAL, so a different outcome shows that the control's
    // answer decides, not the kind of window.
    enum class Target { Control, OtherControl, ReportedMonthCal, Nowhere };
    struct Case {
        const char* name;
        Target target;
        int wantKillFocus;
    };
    const Case cases[] = {
        {"to the control itself", Target::Control, 0},
        {"to another dialog control", Target::OtherControl, 1},
        {"to the month calendar the control reports", Target::ReportedMonthCal, 0},
        {"to no window", Target::Nowhere, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, so every row starts with the focus in the edit child and an
        // empty log.
        TypingHost host;
        ASSERT_TRUE(host.opened);
        // The other edit stands in for the open month calendar.
        CalendarStub calendar(host.control.m_hWnd,
                              c.target == Target::ReportedMonthCal ? host.OtherEdit() : nullptr, 0);
        switch (c.target) {
        case Target::Control:
            SetFocus(host.control.m_hWnd);
            break;
        case Target::OtherControl:
        case Target::ReportedMonthCal:
            SetFocus(host.OtherEdit());
            break;
        case Target::Nowhere:
            // With no window taking the focus, the edit is told of a null successor. That still
            // counts as leaving the control.
            SetFocus(nullptr);
            break;
        }
        PumpUntilIdle();

        const NotificationLog heard = host.FromControl();
        // Only NM_KILLFOCUS is counted. In the rows that expect 0, the inner edit may still send
        // its own EN_KILLFOCUS, which the test does not check.
        EXPECT_EQ(CountNotify(heard, NM_KILLFOCUS), c.wantKillFocus);
        if (c.wantKillFocus == 1) {
            // Sent before the edit's own kill-focus processing.
            EXPECT_TRUE(heard.Matches({host.Notify(NM_KILLFOCUS), host.Command(EN_KILLFOCUS)}));
        }
    }
}

TEST(EscapeAndEnter, ReachTheDialogUnlessAnOpenCalendarTakesThem)
{
    struct Case {
        const char* name;
        bool bThemed;
        bool bVista;
        bool bCalendarOpen;
        WORD vk;
        // The wParam of each close request: 1 asks for a cancel, as Escape does, and 0 asks to
        // keep the date, as Enter does. An empty list means that no request may be sent.
        std::vector<WPARAM> wantCloseRequests;
        std::vector<WPARAM> wantKeysPassed;
        UINT nWantDialogCommand; // 0: none
    };
    // Outside the native drop-down mode the edit sends the close request even when nothing is
    // open, and the answer decides: FALSE lets the key go on to the dialog, TRUE uses it up.
    // Themed on Vista no request is sent; an open month calendar makes the edit hand the key to
    // the control instead.
    const Case cases[] = {
        {"classic, closed: Esc", false, true, false, VK_ESCAPE, {1}, {}, IDCANCEL},
        {"classic, closed: Enter", false, true, false, VK_RETURN, {0}, {}, IDOK},
        {"classic, open: Esc cancels", false, true, true, VK_ESCAPE, {1}, {}, 0},
        {"classic, open: Enter keeps", false, true, true, VK_RETURN, {0}, {}, 0},
        {"themed before Vista, open: Esc", true, false, true, VK_ESCAPE, {1}, {}, 0},
        {"themed on Vista, closed: Esc", true, true, false, VK_ESCAPE, {}, {}, IDCANCEL},
        {"themed on Vista, closed: Enter", true, true, false, VK_RETURN, {}, {}, IDOK},
        {"themed on Vista, open: Esc to the picker", true, true, true, VK_ESCAPE, {}, {VK_ESCAPE}, 0},
        {"themed on Vista, open: Enter to the picker", true, true, true, VK_RETURN, {}, {VK_RETURN}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands before the host, so the look is already in force when the control is created, and
        // it is taken back only after the host is gone.
        LookOverride look(c.bThemed, c.bVista);
        TypingHost host;
        ASSERT_TRUE(host.opened);
        // The two answers agree with each other: open means a window for DTM_GETMONTHCAL and TRUE
        // for the close request, closed means null and FALSE.
        CalendarStub calendar(host.control.m_hWnd, c.bCalendarOpen ? host.OtherEdit() : nullptr,
                              c.bCalendarOpen ? TRUE : FALSE);
        PressKey(c.vk);

        EXPECT_EQ(calendar.closeRequests, c.wantCloseRequests);
        EXPECT_EQ(calendar.keysPassed, c.wantKeysPassed);
        int nOk = 0;
        int nCancel = 0;
        // Goes through the dialog's whole log, since IDOK and IDCANCEL do not carry the control's
        // id and FromControl would leave them out.
        for (const Notification& n : host.dialog.log.Entries()) {
            nOk += n.message == WM_COMMAND && n.id == IDOK;
            nCancel += n.message == WM_COMMAND && n.id == IDCANCEL;
        }
        EXPECT_EQ(nOk, c.nWantDialogCommand == IDOK ? 1 : 0);
        EXPECT_EQ(nCancel, c.nWantDialogCommand == IDCANCEL ? 1 : 0);
        // Both sides are conditions: the dialog must be hidden exactly when the row expects a
        // command. A row with 0 therefore also demands that it stays on the screen.
        EXPECT_EQ(IsWindowVisible(host.dialog.m_hWnd) == FALSE, c.nWantDialogCommand != 0)
            << "the dialog ends on IDOK and IDCANCEL";
    }
}

// ---------------------------------------------------------------------------
// The read-only style

struct EditFacts {
    HWND hWnd = nullptr;
    std::string text;
    int id = 0;
    HFONT font = nullptr;
    RECT rect = {};
    DWORD style = 0;
    DWORD exStyle = 0;
    // The neighbours in the z-order of the siblings, which is also the dialog's tab order. A
    // re-created window that landed elsewhere would change where Tab goes.
    HWND prev = nullptr;
    HWND next = nullptr;
};

// Collects what a re-creation has to carry over, so that the state before and after can be
// compared field by field.
EditFacts FactsOf(HWND hWnd)
{
    EditFacts facts;
    facts.hWnd = hWnd;
    facts.text = TextOf(hWnd);
    facts.id = GetDlgCtrlID(hWnd);
    facts.font = reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
    GetWindowRect(hWnd, &facts.rect);
    // From screen to the parent's client coordinates; the 2 is for the two corner points of the
    // rectangle. The position is thus compared relative to the parent, wherever the dialog itself
    // stands.
    MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<LPPOINT>(&facts.rect), 2);
    facts.style = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
    facts.exStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_EXSTYLE));
    facts.prev = GetWindow(hWnd, GW_HWNDPREV);
    facts.next = GetWindow(hWnd, GW_HWNDNEXT);
    return facts;
}

// The handle is left out on purpose, as the caller expects a new one. The font must be the same
// handle, not just one that looks alike.
void ExpectSameEditExceptWindowAndReadOnly(const EditFacts& before, const EditFacts& after)
{
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.font, before.font);
    EXPECT_TRUE(EqualRect(&after.rect, &before.rect));
    // The exclusive or turns the read-only bit over whichever way the row goes, and requires all
    // other style bits to be unchanged.
    EXPECT_EQ(after.style, before.style ^ ES_READONLY);
    EXPECT_EQ(after.exStyle, before.exStyle);
    EXPECT_EQ(after.prev, before.prev);
    EXPECT_EQ(after.next, before.next);
}

TEST(ReadOnlyStyle, FlipRecreatesTheEditWindowWithItsTextPlaceAndSettings)
{
    struct Case {
        const char* name;
        bool bStartReadOnly;
        bool bFocused;
    };
    const Case cases[] = {
        {"switched on", false, false},
        {"switched off", true, false},
        {"switched on while the edit has the focus", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypingHost host;
        ASSERT_TRUE(host.opened);
        // Filter and set are given before the flip, so the typing at the end of the row shows
        // whether they survived it.
        host.control.SetValidCharsOnly(TRUE);
        host.control.SetValidChars("0123456789/");
        host.control.SetWindowText("12/13/2008");
        // This start state is itself a flip and replaces the window. The facts are therefore taken
        // later, from the window that is current then.
        if (c.bStartReadOnly)
            host.control.GetEditCtrl()->ModifyStyle(0, ES_READONLY);
        if (c.bFocused)
            host.FocusEdit();
        else
            SetFocus(host.OtherEdit());
        // The focus change has to be finished before the facts are taken and the log is cleared,
        // or its notifications would count as the flip's.
        PumpUntilIdle();
        const EditFacts before = FactsOf(host.Edit());
        host.dialog.log.Clear();

        if (c.bStartReadOnly)
            host.control.GetEditCtrl()->ModifyStyle(ES_READONLY, 0);
        else
            host.control.GetEditCtrl()->ModifyStyle(0, ES_READONLY);
        PumpUntilIdle();

        const EditFacts after = FactsOf(host.Edit());
        EXPECT_NE(after.hWnd, before.hWnd);
        EXPECT_FALSE(IsWindow(before.hWnd));
        // MFC's handle map must follow as well: the old handle leads to no object, and the new one
        // leads to the same CWnd object as before, so pointers to the edit control stay usable.
        EXPECT_EQ(CWnd::FromHandlePermanent(before.hWnd), nullptr);
        EXPECT_EQ(after.hWnd, host.control.GetEditCtrl()->m_hWnd);
        EXPECT_EQ(CWnd::FromHandlePermanent(after.hWnd), host.control.GetEditCtrl());
        ExpectSameEditExceptWindowAndReadOnly(before, after);
        if (c.bFocused) {
            // The focus goes over quietly: no kill-focus round through the control.
            EXPECT_EQ(GetFocus(), after.hWnd);
            EXPECT_TRUE(host.FromControl().Matches({host.Command(EN_SETFOCUS)}));
        } else {
            // Without the focus, the swap must go unnoticed: creating the new window and giving it
            // the text may not reach the dialog as a change.
            EXPECT_TRUE(host.FromControl().Matches({}));
        }

        // The new window is the object's: typing goes through the same filter.
        host.FocusEdit();
        host.Start("1", 1, 1);
        // Refused in every row: by the filter where the edit is writable again, and also by the
        // style where it is read-only.
        TypeText("a");
        EXPECT_EQ(TextOf(host.Edit()), "1");
        EXPECT_TRUE(host.FromControl().Matches({}));
        TypeText("2");
        // In the row "switched off" the "2" must arrive and give "12". In the other two the edit
        // is now read-only, so the allowed digit is refused too and "1" stays.
        const bool bReadOnlyNow = !c.bStartReadOnly;
        EXPECT_EQ(TextOf(host.Edit()), bReadOnlyNow ? "1" : "12") << "the new style is in force";
    }
}

TEST(ReadOnlyStyle, OtherStyleChangesKeepTheEditWindow)
{
    struct Case {
        const char* name;
        // Says which of the two style words is changed. The same bit value means something else in
        // the extended style, so the edit must look at the index as well as the bit.
        int nIndex;
        DWORD dwBit;
    };
    const Case cases[] = {
        {"ES_NOHIDESEL", GWL_STYLE, ES_NOHIDESEL},
        {"ES_UPPERCASE", GWL_STYLE, ES_UPPERCASE},
        {"the read-only bit in the extended style", GWL_EXSTYLE, ES_READONLY},
    };
    TypingHost host;
    ASSERT_TRUE(host.opened);
    host.control.SetWindowText("12/13/2008");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND hWndBefore = host.Edit();
        // The other bits are kept by the or. All rows use the same window, so the bits add up from
        // row to row.
        SetWindowLongA(hWndBefore, c.nIndex, GetWindowLongA(hWndBefore, c.nIndex) | static_cast<LONG>(c.dwBit));
        EXPECT_EQ(host.Edit(), hWndBefore);
        EXPECT_EQ(host.control.GetEditCtrl()->m_hWnd, hWndBefore);
        // Without this check, an edit that simply ignored the change would pass as one that kept
        // its window.
        EXPECT_EQ(GetWindowLongA(hWndBefore, c.nIndex) & static_cast<LONG>(c.dwBit), static_cast<LONG>(c.dwBit));
        EXPECT_EQ(TextOf(hWndBefore), "12/13/2008");
    }
}

// The dialog switches the edit to read-only from inside the change
// notification of a typed character: the window goes away inside its own
// character handling.
struct ReadOnlyOnFirstChange {
    // Static, because a window procedure is given no object. The handle is that of the window
    // before the flip and is no longer valid after it.
    static inline HWND s_hWndEdit = nullptr;
    static inline WNDPROC s_pfnDialog = nullptr;
    static inline bool s_bDone = false;

    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_TEST_PICKER && HIWORD(wParam) == EN_CHANGE &&
            !s_bDone) {
            // Set before the flip, because the flip sends messages back into this procedure while
            // it is still running. A change notified in there would otherwise start a second flip,
            // on a handle that may already be gone.
            s_bDone = true;
            SetWindowLongA(s_hWndEdit, GWL_STYLE, GetWindowLongA(s_hWndEdit, GWL_STYLE) | ES_READONLY);
        }
        // Passed on after the flip, so the dialog handles EN_CHANGE when the old window has
        // already been replaced.
        return CallWindowProcA(s_pfnDialog, hWnd, message, wParam, lParam);
    }
};

TEST(ReadOnlyStyle, FlipFromTheDialogsChangeHandlerWhileTyping)
{
    TypingHost host;
    ASSERT_TRUE(host.opened);
    host.Start("1", 1, 1);
    const HWND hWndOld = host.Edit();
    // Proc reads these statics, so they are filled before the key is typed. The flag is reset
    // because statics keep their value, for instance when the test is repeated in the same
    // process.
    ReadOnlyOnFirstChange::s_hWndEdit = hWndOld;
    ReadOnlyOnFirstChange::s_bDone = false;
    ReadOnlyOnFirstChange::s_pfnDialog = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        host.dialog.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReadOnlyOnFirstChange::Proc)));

    TypeText("2");
    // The dialog gets its own procedure back before anything is checked, so no early end of the
    // test can leave the replacement in place.
    SetWindowLongPtrA(host.dialog.m_hWnd, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(ReadOnlyOnFirstChange::s_pfnDialog));

    EXPECT_TRUE(ReadOnlyOnFirstChange::s_bDone);
    const HWND hWndNew = host.Edit();
    EXPECT_NE(hWndNew, hWndOld);
    EXPECT_FALSE(IsWindow(hWndOld));
    // The "2" is in the text by the time EN_CHANGE is sent, so the new window must take over "12",
    // not the "1" from before the key.
    EXPECT_EQ(TextOf(hWndNew), "12");
    EXPECT_NE(GetWindowLongA(hWndNew, GWL_STYLE) & ES_READONLY, 0);
    // The new window takes the focus inside the change notification (which
    // the dialog records when its handler is done); the date change still
    // follows, read from the new window.
    EXPECT_EQ(GetFocus(), hWndNew);
    EXPECT_TRUE(host.FromControl().Matches({host.Command(EN_UPDATE), host.Command(EN_SETFOCUS),
                                            host.Command(EN_CHANGE), host.DateChange()}));
}

// ---------------------------------------------------------------------------
// Regional settings

TEST(SettingChange, IntlSectionRereadsTheSeparatorAndThePattern)
{
    struct Case {
        const char* name;
        // Sent as the lParam of WM_SETTINGCHANGE. It is null when the sender names no section, so
        // the handler has to test the pointer before it compares.
        const char* pszSection;
        bool bWantReread;
    };
    const Case cases[] = {
        {"intl", "intl", true},
        {"INTL", "INTL", true},
        {"Intl", "Intl", true},
        {"another section", "Windows", false},
        {"a longer name", "intl2", false},
        {"no section", nullptr, false},
    };
    TypingHost host;
    ASSERT_TRUE(host.opened);
    const char sep = LocaleSeparator();
    // '#' is the mark that shows whether the separator was read again. If it were the real
    // separator, both outcomes would look alike.
    ASSERT_NE(sep, '#');
    char szPattern[80] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, szPattern, sizeof szPattern);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values that the locale does not have. After the message they are either still there, so
        // nothing was read, or replaced by the locale's own.
        lstrcpyA(g_szDateSeparator, "#");
        lstrcpyA(g_szShortDatePattern, "X");
        ::SendMessageA(host.Edit(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(c.pszSection));
        // Only the first character is compared, since LocaleSeparator gives no more than that.
        EXPECT_EQ(g_szDateSeparator[0], c.bWantReread ? sep : '#');
        EXPECT_STREQ(g_szShortDatePattern, c.bWantReread ? szPattern : "X");
    }
    // The rows that expect no reading leave "#" and "X" behind, so the globals are set right for
    // the tests that follow.
    ReadDateSeparator();
    ReadShortDatePattern();
}

// ---------------------------------------------------------------------------
// Read-only mode look

TEST(ReadOnlyMode, LooksLikeAPickerField)
{
    TypingHost host;
    ASSERT_TRUE(host.opened);
    // Each read-only switch re-creates the edit window: its handle is
    // fetched again after it.
    HWND hWndEdit = host.Edit();
    const HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR hIBeam = LoadCursorA(nullptr, MAKEINTRESOURCEA(32513));  // IDC_IBEAM
    // The lParam of WM_SETCURSOR: the hit test in the low word, here the client area, and the
    // mouse message in the high word.
    const LPARAM clientHit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    const HDC hDC = CreateCompatibleDC(nullptr);
    // Asks the control as a read-only or disabled edit does before it paints. The odd background
    // colour is set first, so that reading it back shows whether the handler set one. The edit's
    // handle is captured by reference, so a call after a flip uses the new window.
    auto ctlColor = [&] {
        SetBkColor(hDC, RGB(1, 2, 3));
        return reinterpret_cast<HBRUSH>(::SendMessageA(host.control.m_hWnd, WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(hDC),
                                                       reinterpret_cast<LPARAM>(hWndEdit)));
    };

    // The editable state is checked first, as the contrast: the arrow and the window brush below
    // then clearly come from the read-only mode.
    host.control.SetReadOnly(FALSE);
    ASSERT_FALSE(host.control.GetEditCtrl()->IsReadOnly());
    hWndEdit = host.Edit();
    ::SendMessageA(hWndEdit, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWndEdit), clientHit);
    EXPECT_EQ(GetCursor(), hIBeam);
    EXPECT_NE(ctlColor(), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_NE(::SendMessageA(hWndEdit, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS, 0);

    host.control.SetReadOnly(TRUE);
    ASSERT_TRUE(host.control.GetEditCtrl()->IsReadOnly());
    hWndEdit = host.Edit();
    // TRUE tells the system that the cursor has been chosen; otherwise further processing could
    // put the I-beam back.
    EXPECT_EQ(::SendMessageA(hWndEdit, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWndEdit), clientHit), TRUE);
    EXPECT_EQ(GetCursor(), hArrow);
    // System colour brushes are shared and belong to the system, so comparing the handles is
    // enough and the brush must not be deleted.
    EXPECT_EQ(ctlColor(), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(GetBkColor(hDC), GetSysColor(COLOR_WINDOW));
    // An exact match and not a test of single bits: without DLGC_HASSETSEL the dialog manager does
    // not select the text when Tab arrives, and without DLGC_WANTCHARS the field does not ask for
    // characters.
    EXPECT_EQ(::SendMessageA(hWndEdit, WM_GETDLGCODE, 0, 0), DLGC_STATIC | DLGC_WANTARROWS);

    // A disabled field looks disabled.
    EnableWindow(hWndEdit, FALSE);
    EXPECT_NE(ctlColor(), GetSysColorBrush(COLOR_WINDOW));
    EnableWindow(hWndEdit, TRUE);
    DeleteDC(hDC);
}

TEST(ReadOnlyMode, PaintsTheFieldInTheWindowColour)
{
    TypingHost host;
    ASSERT_TRUE(host.opened);
    host.control.SetWindowText("12/13/2008");
    host.control.SetReadOnly(TRUE);
    ASSERT_NE(GetWindowLongA(host.Edit(), GWL_STYLE) & ES_READONLY, 0);
    ASSERT_TRUE(host.control.GetEditCtrl()->IsReadOnly());
    // Erases and repaints the dialog with its children at once, so the pixel read below shows the
    // read-only state and not what was painted before it.
    RedrawWindow(host.dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntilIdle();

    RECT client;
    GetClientRect(host.Edit(), &client);
    // The pixel is taken two columns in from the right edge; a field narrower than this would put
    // the point outside it or on the text.
    ASSERT_GT(client.right, 4);
    const HDC hDC = GetDC(host.Edit());
    // Right of the text, inside the field.
    const COLORREF pixel = GetPixel(hDC, client.right - 2, client.bottom / 2);
    ReleaseDC(host.Edit(), hDC);
    EXPECT_EQ(pixel, GetSysColor(COLOR_WINDOW));
}

// ---------------------------------------------------------------------------
// Bad input

TEST(BadInput, AHundredThousandCharactersGetCleanAnswers)
{
    TypingHost host;
    ASSERT_TRUE(host.opened);
    const std::string huge(100000, '7');
    ::SendMessageA(host.control.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(huge.c_str()));
    // The edit may limit how much it takes, so only the bounds are fixed: something was kept, and
    // not more than was sent.
    const LRESULT length = ::SendMessageA(host.control.m_hWnd, WM_GETTEXTLENGTH, 0, 0);
    EXPECT_GT(length, 0);
    EXPECT_LE(length, 100000);

    char buffer[40];
    // The control is told that the buffer has 16 bytes, while it has 40. It may write 15
    // characters and the null; the bytes from 16 to 39 must still be 'G' afterwards.
    std::memset(buffer, 'G', sizeof buffer);
    const LRESULT copied =
        ::SendMessageA(host.control.m_hWnd, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(copied, 15);
    EXPECT_EQ(std::string(buffer), std::string(15, '7'));
    for (std::size_t i = 16; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], 'G') << "written past the buffer at " << i;

    SYSTEMTIME st;
    // Filled with a pattern, so that even writing zeros would show. Asked directly, the control
    // returns GDT_VALID for a text that is no date and leaves the caller's structure untouched,
    // unlike the notification, which carries an all-zero date.
    std::memset(&st, 0x5A, sizeof st);
    const SYSTEMTIME before = st;
    EXPECT_EQ(::SendMessageA(host.control.m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
              GDT_VALID);
    EXPECT_EQ(std::memcmp(&st, &before, sizeof st), 0);
    EXPECT_FALSE(host.control.IsValidDateString());
}

TEST(BadInput, ReadOnlyFlipKeepsATextTooLongForAWindowName)
{
    TypingHost host;
    ASSERT_TRUE(host.opened);
    const std::string longText(40000, '7');
    host.control.SetWindowText(longText.c_str());
    // Asserted before the flip: if the edit had already cut the text, the comparison afterwards
    // would say nothing about the re-creation.
    ASSERT_EQ(TextOf(host.Edit()), longText);
    host.control.GetEditCtrl()->ModifyStyle(0, ES_READONLY);
    ASSERT_NE(host.Edit(), nullptr);
    EXPECT_EQ(TextOf(host.Edit()), longText);
}

TEST(BadInput, CharactersOutsideTheCodePage)
{
    TypingHost host;
    ASSERT_TRUE(host.opened);
    // Bytes with no character in the usual Western code page, after a date.
    const char bytes[] = "12/13/2008\x81\x8D\x8F\x90\x9D";
    EXPECT_TRUE(::SendMessageA(host.control.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes)));
    char buffer[64] = "";
    const LRESULT copied = ::SendMessageA(host.control.m_hWnd, WM_GETTEXT, sizeof buffer,
                                          reinterpret_cast<LPARAM>(buffer));
    EXPECT_GT(copied, 0);
    // WM_GETTEXT does not count the terminator, so a result below the buffer size means that the
    // text and its null fit.
    EXPECT_LT(copied, static_cast<LRESULT>(sizeof buffer));
    SYSTEMTIME st = {};
    const LRESULT got = ::SendMessageA(host.control.m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    // Only the return value is checked. Whether these bytes spoil the date depends on the code
    // page, so the date itself is left open.
    EXPECT_EQ(got, GDT_VALID);

    // Filter on with such bytes in the set: a character from outside the
    // code page and one inside it that is not in the set are refused.
    host.control.SetValidCharsOnly(TRUE);
    // The literal is split before the "0", which would otherwise become part of the hex escape in
    // front of it.
    host.control.SetValidChars("\x81\x8D" "0");
    host.Start("", 0, 0);
    TypeUnicode(L'\x4E00');
    TypeUnicode(L'\x00E9');
    // A character code above a byte whose low byte is in the set.
    ::SendMessageA(host.Edit(), WM_CHAR, 0x0130, 1);
    // 0x0130 cut down to one byte is 0x30, the '0' that the set allows. The text must still be
    // empty, so the filter has to judge the whole code and not its low byte.
    EXPECT_EQ(TextOf(host.Edit()), "");
    EXPECT_TRUE(host.FromControl().Matches({}));
    // The counter-check: an allowed character still gets in, so the refusals above do not come
    // from an edit that takes nothing at all.
    TypeText("0");
    EXPECT_EQ(TextOf(host.Edit()), "0");

    // Filter off: accepted as whatever the code page makes of it, and the
    // text is no date.
    host.control.SetValidCharsOnly(FALSE);
    host.Start("", 0, 0);
    TypeUnicode(L'\x4E00');
    // Only the length is checked, as the replacement character is the code page's choice.
    EXPECT_EQ(GetWindowTextLengthA(host.Edit()), 1);
    ASSERT_TRUE(host.FromControl().Matches(
        {host.Command(EN_UPDATE), host.Command(EN_CHANGE), host.DateChange()}));
    EXPECT_TRUE(IsAllZero(host.dialog.log.Entries().back().st));
}

// ---------------------------------------------------------------------------
// What it looks like

TEST(Look, ClassicDialogWithTypedText)
{
    TypingHost host;
    ASSERT_TRUE(host.opened);
    SYSTEMTIME st = {};
    st.wYear = 2008;
    st.wMonth = 12;
    st.wDay = 13;
    // Typed and not set, so the picture shows the field as the user's own input leaves it.
    TypeText(std::string(FormatDateText(DateFromSystemTime(st))));
    RedrawWindow(host.dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntilIdle();
    // The picture is not compared with another one; the test fails only when SaveScreenshot gives
    // back an empty result.
    EXPECT_FALSE(SaveScreenshot("edit_child_classic").empty());
}

} // namespace
