// The demo's main dialog through its real windows: what it shows after
// start-up, its option controls driving the control's character filter,
// the notification log, the validity line, the about box and the tab order.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoDialog.h"
#include "Probes.h"
#include "TempicorButton.h"
#include "TempicorDemoApp.h"

namespace {

constexpr char kTemplateLine[] = "Type or select a date in the control above";
constexpr char kValidLine[] = "The current text is a valid date string";
constexpr char kInvalidLine[] = "The current text is not a valid date string";

std::string DateSeparator()
{
    // Just the first character is kept, so a locale whose separator is longer, such as a dot and a
    // space, gives the dot alone.
    char separator[8] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, separator, sizeof separator);
    return std::string(1, separator[0]);
}

// A date in the user's short-date order, with the user's separator.
std::string ShortDate(int day, int month, int year)
{
    // The day of the week stays zero; GetDateFormat works it out from the date and does not need
    // it.
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    char text[64] = "";
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text, sizeof text);
    return text;
}

} // namespace

// The order matters here: the focus is checked before anything is typed, because TypeText is given
// no window and its keys go to the one that has the focus.
TEST_F(DemoDialogTest, StartsWithTheFilterOnAndTheDefaultSet)
{
    EXPECT_TRUE(IsChecked(IDC_VALIDCHARSONLY));
    EXPECT_TRUE(IsChecked(IDC_DEFAULTCHARS));
    EXPECT_FALSE(IsChecked(IDC_SPECIFIEDCHARS));
    EXPECT_EQ(WindowText(Item(IDC_VALIDCHARS)), "0123456789/-.");
    EXPECT_EQ(WindowText(Item(IDC_VALID)), kTemplateLine);
    EXPECT_EQ(GetFocus(), ControlEdit()) << "the control is the first tab stop";

    // The settings were given before the control's re-creation and are kept
    // by the new window; its edit child filters with them.
    EXPECT_TRUE(dlg.m_dateEdit.IsValidCharsOnly());
    EXPECT_EQ(dlg.m_dateEdit.GetValidChars(), "");

    const std::string separator = DateSeparator();
    TypeText("a");
    EXPECT_EQ(WindowText(ControlEdit()), "") << "a letter is refused";
    EXPECT_EQ(WindowText(Item(IDC_VALID)), kTemplateLine) << "a refused letter notifies nothing";
    TypeText("12" + separator + "3");
    EXPECT_EQ(WindowText(ControlEdit()), "12" + separator + "3");
    // Just a change of the line is checked, not which verdict it shows, since whether a text such
    // as 12/3 counts as a date can depend on the user's locale.
    EXPECT_NE(WindowText(Item(IDC_VALID)), kTemplateLine);
}

// One long walk through the option controls. Every step starts from the state the step before it
// left, so the steps cannot be reordered or run alone.
TEST_F(DemoDialogTest, OptionControlsDriveTheControlsFilter)
{
    const HWND hWndChars = Item(IDC_VALIDCHARS);
    const auto typeIntoChars = [hWndChars](std::string_view text) {
        SetFocus(hWndChars);
        const int end = GetWindowTextLengthA(hWndChars);
        // An equal start and end put the caret behind the last character, so the typed text is
        // appended: x after 0123456789/-. gives 0123456789/-.x.
        SendMessageA(hWndChars, EM_SETSEL, end, end);
        TypeText(text);
    };
    const auto emptyChars = [hWndChars] {
        SetFocus(hWndChars);
        // From 0 to -1 selects the whole text, so one Delete empties the box with a single real
        // key press.
        SendMessageA(hWndChars, EM_SETSEL, 0, -1);
        PressKey(VK_DELETE);
    };

    // An action and the state expected right after it: the filter switch, the set the control
    // holds, and which of the two radio buttons is checked.
    struct Step {
        const char* action;
        std::function<void()> act;
        BOOL bFilterOn;
        const char* validChars;
        bool bDefaultChecked;
    };
    // The numbers are control ids: 1005 is the filter check box, 1006 and 1007 the radio buttons
    // for the default and the specified set, 1008 the box with the characters. Typing into 1008
    // changes the control's set even while 1006 is checked, and leaves the radio buttons as they
    // are. Switching 1005 off and on again keeps the set, as the last two steps show with 12.
    const Step steps[] = {
        {"start-up", [] {}, TRUE, "", true},
        {"uncheck 1005", [this] { Click(IDC_VALIDCHARSONLY); }, FALSE, "", true},
        {"check 1005 again", [this] { Click(IDC_VALIDCHARSONLY); }, TRUE, "", true},
        {"click 1007", [this] { Click(IDC_SPECIFIEDCHARS); }, TRUE, "0123456789/-.", false},
        {"click 1006", [this] { Click(IDC_DEFAULTCHARS); }, TRUE, "", true},
        {"type into 1008 while 1006 is checked", [&] { typeIntoChars("x"); }, TRUE,
         "0123456789/-.x", true},
        {"empty 1008", emptyChars, TRUE, "", true},
        {"click 1007 while 1008 is empty", [this] { Click(IDC_SPECIFIEDCHARS); }, TRUE, "", false},
        {"type into 1008 while 1007 is checked", [&] { typeIntoChars("12"); }, TRUE, "12", false},
        {"uncheck 1005 again", [this] { Click(IDC_VALIDCHARSONLY); }, FALSE, "12", false},
        {"check 1005 once more", [this] { Click(IDC_VALIDCHARSONLY); }, TRUE, "12", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        step.act();
        EXPECT_EQ(dlg.m_dateEdit.IsValidCharsOnly(), step.bFilterOn);
        EXPECT_EQ(dlg.m_dateEdit.GetValidChars(), step.validChars);
        EXPECT_EQ(IsChecked(IDC_DEFAULTCHARS), step.bDefaultChecked);
        // The two radio buttons exclude each other, so one expected value covers both.
        EXPECT_EQ(IsChecked(IDC_SPECIFIEDCHARS), !step.bDefaultChecked);
        EXPECT_EQ(IsChecked(IDC_VALIDCHARSONLY), step.bFilterOn != FALSE);
    }

    // The set typed last is the one the control filters with.
    SendMessageA(ControlEdit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // The steps end with the filter on and the set 12. Of the typed 3121 the 3 is refused and 121
    // remains.
    TypeIntoControl("3121");
    EXPECT_EQ(WindowText(ControlEdit()), "121");
}

TEST_F(DemoDialogTest, LogsEachNotificationInOrderOfArrival)
{
    // Whatever start-up has logged goes away here, so the lines checked below come from this
    // test's own input.
    Click(IDC_CLEAR);
    EXPECT_TRUE(LogLines().empty()) << "Clear empties the log";

    // Tab from Clear wraps round to the control.
    PressKey(VK_TAB);
    // An assertion that stops the test, because the typing below would otherwise go to some other
    // window.
    ASSERT_EQ(GetFocus(), ControlEdit());
    TypeText("1");
    const std::vector<std::string> first = {"NM_SETFOCUS", "DTN_DATETIMECHANGE"};
    // A sorted list box would put DTN_DATETIMECHANGE before NM_SETFOCUS, so this pair tells the
    // two kinds of list apart.
    EXPECT_EQ(LogLines(), first) << "unsorted: the order of arrival";

    // Far more lines than the list shows: kept, and the list stays at its top.
    TypeText(std::string(40, '7'));
    std::vector<std::string> grown = first;
    // One line for each typed character: the 2 lines from before and 40 new ones make 42.
    grown.insert(grown.end(), 40, "DTN_DATETIMECHANGE");
    EXPECT_EQ(LogLines(), grown);
    EXPECT_EQ(SendMessageA(Item(IDC_NOTIFICATIONS), LB_GETTOPINDEX, 0, 0), 0);

    // The focus leaving the control is the last line before Clear empties
    // the log; what comes next is the first line again.
    Click(IDC_CLEAR);
    EXPECT_TRUE(LogLines().empty());
    PressKey(VK_TAB);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"NM_SETFOCUS"});
}

// Every notification the dialog handles, by its ANSI code, from the
// control's id; each answers 0.
TEST_F(DemoDialogTest, LogsEveryHandledNotificationByName)
{
    // Away from the control, so that its own NM_KILLFOCUS filter lets the
    // synthetic one through.
    SetFocus(Item(IDC_VALIDCHARS));
    // Moving the focus may itself have logged a line, so the list is emptied once more before the
    // synthetic notifications.
    dlg.m_listNotify.ResetContent();

    struct Case {
        int code;
        const char* name;
    };
    // The codes are written as plain numbers, so the table does not change with the ANSI or
    // Unicode meaning that the DTN_ macros take from the build settings.
    const Case cases[] = {
        {-756, "DTN_FORMAT"},      {-755, "DTN_FORMATQUERY"},    {-757, "DTN_WMKEYDOWN"},
        {-758, "DTN_USERSTRING"},  {-753, "DTN_CLOSEUP"},        {-759, "DTN_DATETIMECHANGE"},
        {-754, "DTN_DROPDOWN"},    {-8, "NM_KILLFOCUS"},         {-7, "NM_SETFOCUS"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A zeroed record, room enough for the largest of these codes'.
        alignas(8) unsigned char record[256] = {};
        // The handler for DTN_FORMAT writes its text into the record it is given, so the buffer
        // must hold that whole structure and not just the NMHDR at its start.
        static_assert(sizeof(NMDATETIMEFORMATA) <= sizeof record);
        *reinterpret_cast<NMHDR*>(record) = {dlg.m_dateEdit.m_hWnd, IDC_DATETIMEPICKER1,
                                             static_cast<UINT>(c.code)};
        EXPECT_EQ(SendMessageA(dlg.m_hWnd, WM_NOTIFY, IDC_DATETIMEPICKER1,
                               reinterpret_cast<LPARAM>(record)),
                  0);
        expected.emplace_back(c.name);
        // The whole log is compared after every case, so a missing, doubled or misnamed line shows
        // up at the code that caused it.
        EXPECT_EQ(LogLines(), expected);
    }

    // Other senders and other codes are not logged.
    NMHDR other = {Item(IDC_NOTIFICATIONS), IDC_NOTIFICATIONS, static_cast<UINT>(-759)};
    // The first record has a handled code but the list box's id, the second the control's id but a
    // code outside the table. Together they show that both the sender and the code must match.
    SendMessageA(dlg.m_hWnd, WM_NOTIFY, IDC_NOTIFICATIONS, reinterpret_cast<LPARAM>(&other));
    NMHDR click = {dlg.m_dateEdit.m_hWnd, IDC_DATETIMEPICKER1, static_cast<UINT>(NM_CLICK)};
    SendMessageA(dlg.m_hWnd, WM_NOTIFY, IDC_DATETIMEPICKER1, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(LogLines(), expected);
}

// Sends DTN_FORMAT by hand with a chosen date and reads the answer from the record's own szDisplay
// buffer.
TEST_F(DemoDialogTest, FormatGivesTheShortDateOrNone)
{
    struct Case {
        const char* what;
        SYSTEMTIME st;
        std::string expected;
    };
    // A SYSTEMTIME lists year, month, day of the week and then day, so {2008, 3, 6, 15} is
    // Saturday, 15 March 2008. The time of day in the first case must not appear in the answer.
    const Case cases[] = {
        {"a date", {2008, 3, 6, 15, 14, 30, 0, 0}, ShortDate(15, 3, 2008)},
        {"the last day of a leap February", {2024, 2, 4, 29, 0, 0, 0, 0}, ShortDate(29, 2, 2024)},
        {"30 February", {2008, 2, 0, 30, 0, 0, 0, 0}, "None"},
        {"month 13", {2008, 13, 0, 1, 0, 0, 0, 0}, "None"},
        {"all zero", {}, "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NMDATETIMEFORMATA format = {};
        format.nmhdr = {dlg.m_dateEdit.m_hWnd, IDC_DATETIMEPICKER1, static_cast<UINT>(DTN_FORMATA)};
        format.pszFormat = "X";
        format.st = c.st;
        format.pszDisplay = "unchanged";
        // The buffer starts without a terminating zero, so a match shows that the handler wrote
        // both the text and its end.
        memset(format.szDisplay, '#', sizeof format.szDisplay);
        EXPECT_EQ(SendMessageA(dlg.m_hWnd, WM_NOTIFY, IDC_DATETIMEPICKER1,
                               reinterpret_cast<LPARAM>(&format)),
                  0);
        EXPECT_EQ(std::string(format.szDisplay), c.expected);
        // The answer goes into szDisplay, while the pointer beside it must be left as the sender
        // set it.
        EXPECT_STREQ(format.pszDisplay, "unchanged");
    }
}

TEST_F(DemoDialogTest, FormatQueryMeasuresWithTheDialogsFont)
{
    // The size starts as zero, so a handler that does nothing cannot match the measured text
    // below.
    NMDATETIMEFORMATQUERYA query = {};
    query.nmhdr = {dlg.m_dateEdit.m_hWnd, IDC_DATETIMEPICKER1, static_cast<UINT>(DTN_FORMATQUERYA)};
    query.pszFormat = "X";
    SendMessageA(dlg.m_hWnd, WM_NOTIFY, IDC_DATETIMEPICKER1, reinterpret_cast<LPARAM>(&query));

    const HDC hDC = GetDC(dlg.m_hWnd);
    // A device context starts with the system font, so the dialog's own font has to be selected to
    // get the size the handler should report.
    const HGDIOBJ hOld = SelectObject(hDC, dlg.GetFont());
    SIZE expected = {};
    GetTextExtentPoint32A(hDC, "MM:MM:MM", 8, &expected);
    // The old font goes back in before the device context is released, so the dialog's font is not
    // left selected in it.
    SelectObject(hDC, hOld);
    ReleaseDC(dlg.m_hWnd, hDC);
    // Without a font both sides could measure with the default one and still agree; this check and
    // the next rule out such an empty match.
    ASSERT_NE(dlg.GetFont(), nullptr);
    EXPECT_GT(expected.cx, 0);
    EXPECT_EQ(query.szMax.cx, expected.cx);
    EXPECT_EQ(query.szMax.cy, expected.cy);
}

TEST_F(DemoDialogTest, ValidityLineFollowsEachDateTimeChange)
{
    const std::string sep = DateSeparator();
    const auto emptyControl = [this] {
        // WM_SETTEXT sends no change notification, so the line keeps the last case's verdict until
        // the first key of the next case.
        SendMessageA(ControlEdit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    };
    struct Case {
        std::string typed;
        int backspaces;
        const char* expected;
    };
    // Verdicts alternate for the first four cases, so a line that is no longer updated fails at
    // the next one. The last case types a valid date and then erases it; its 20 backspaces are
    // more than the text has characters, and the extra ones find nothing to delete.
    const Case cases[] = {
        {ShortDate(2, 1, 2008), 0, kValidLine},
        {"99" + sep + "99" + sep + "99", 0, kInvalidLine},
        {ShortDate(28, 2, 2007), 0, kValidLine},
        {"1" + sep + "2" + sep + "3" + sep + "4", 0, kInvalidLine},
        {ShortDate(2, 1, 2008), 20, kInvalidLine}, // erased to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " less " + std::to_string(c.backspaces));
        emptyControl();
        TypeIntoControl(c.typed);
        for (int i = 0; i < c.backspaces; ++i)
            PressKey(VK_BACK);
        EXPECT_EQ(WindowText(Item(IDC_VALID)), c.expected);
    }

    // Setting the text sends no DTN_DATETIMECHANGE: the line stays.
    SendMessageA(ControlEdit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ShortDate(3, 3, 2003).c_str()));
    PumpUntilIdle();
    // The text set here is a valid date while the line still says invalid from the last case, so
    // an unexpected notification would be seen.
    EXPECT_EQ(WindowText(Item(IDC_VALID)), kInvalidLine);
}

TEST_F(DemoDialogTest, SystemMenuEndsWithTheAboutItem)
{
    // With FALSE the call returns the window's current menu copy, including what the dialog added;
    // TRUE would put the standard menu back.
    const HMENU hMenu = GetSystemMenu(dlg.m_hWnd, FALSE);
    ASSERT_NE(hMenu, nullptr);
    const int count = GetMenuItemCount(hMenu);
    // The positions count - 2 and count - 1 below need at least two items.
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuState(hMenu, count - 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemID(hMenu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));
    char text[64] = "";
    GetMenuStringA(hMenu, count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&About Tempicor Demo...");
}

TEST_F(DemoDialogTest, IconIsSetAndDraggedWhenMinimised)
{
    // If the icon were null, a window without an icon would answer null too and the comparisons
    // would pass.
    ASSERT_NE(dlg.m_hIcon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(dlg.m_hWnd, WM_GETICON, ICON_BIG, 0)), dlg.m_hIcon);
    // The same handle serves as the big and the small icon.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(dlg.m_hWnd, WM_GETICON, ICON_SMALL, 0)), dlg.m_hIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(dlg.m_hWnd, WM_QUERYDRAGICON, 0, 0)), dlg.m_hIcon);
}

namespace {

// Closes the about box from a timer while it runs modally, and notes that
// it was there.
struct AboutBoxCloser {
    // A timer procedure gets no pointer of the caller's, so what it sees is passed to the tests
    // through static members.
    static inline HWND s_hWndFound = nullptr;
    static inline HWND s_hWndOwner = nullptr;
    static inline bool s_bOwnerEnabled = true;

    // The timer belongs to no window, so the about box's own modal message loop dispatches it,
    // even while the test waits inside SendMessage.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        const HWND hWndAbout = FindWindowA(nullptr, "About Tempicor Demo");
        if (hWndAbout == nullptr || !IsWindowVisible(hWndAbout))
            return;
        // Just the first sighting is recorded, since a later tick may find the box again before it
        // has handled the posted OK. The owner's state has to be read now, because it is enabled
        // again once the box closes.
        if (s_hWndFound == nullptr) {
            s_hWndFound = hWndAbout;
            s_hWndOwner = GetWindow(hWndAbout, GW_OWNER);
            // False also stands for a box without an owner, so a test must check the owner as well
            // before it relies on this flag.
            s_bOwnerEnabled = s_hWndOwner != nullptr && IsWindowEnabled(s_hWndOwner);
        }
        // Posted and not sent, so the callback returns before the box starts to close.
        PostMessageA(hWndAbout, WM_COMMAND, IDOK, 0);
    }

    // Sends the system command; true when it opened the about box.
    static bool SysCommandOpensAboutBox(HWND hWndDlg, WPARAM nCommand)
    {
        // Just the window found is reset; the two owner members keep their last values until a box
        // is seen again.
        s_hWndFound = nullptr;
        // For a timer without a window the id passed in is ignored, so the returned one is needed
        // to kill it.
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, &OnTimer);
        // When the box opens, this call returns after the box has been closed by the timer;
        // otherwise it returns with nothing found.
        SendMessageA(hWndDlg, WM_SYSCOMMAND, nCommand, 0);
        KillTimer(nullptr, timer);
        PumpUntilIdle();
        return s_hWndFound != nullptr;
    }
};

} // namespace

TEST_F(DemoDialogTest, SystemCommandsSixteenToThirtyOneOpenTheAboutBox)
{
    // Windows keeps the low four bits of a system command for itself, so 16 to 31 count as one
    // command: 31 with those bits cleared is 16.
    for (WPARAM nCommand = 16; nCommand <= 31; ++nCommand) {
        SCOPED_TRACE(nCommand);
        EXPECT_TRUE(AboutBoxCloser::SysCommandOpensAboutBox(dlg.m_hWnd, nCommand));
        EXPECT_FALSE(IsWindow(AboutBoxCloser::s_hWndFound)) << "closed by its OK";
    }
    // The neighbours on both sides: with the low four bits cleared, 15 becomes 0, while 32 and 48
    // stay as they are.
    for (WPARAM nCommand : {0u, 15u, 32u, 48u}) {
        SCOPED_TRACE(nCommand);
        EXPECT_FALSE(AboutBoxCloser::SysCommandOpensAboutBox(dlg.m_hWnd, nCommand));
    }
    EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd)) << "the main dialog stays";
}

TEST_F(DemoDialogTest, AboutBoxIsOwnedByTheMainWindowAndDisablesIt)
{
    CTempicorDemoApp app;
    // The about box takes its owner from the application object's main window, so the test plays
    // the program's part and names the fixture's dialog.
    app.m_pMainWnd = &dlg;
    // The owner members hold values from this run just when the box was seen, so the test stops
    // here if it was not.
    ASSERT_TRUE(AboutBoxCloser::SysCommandOpensAboutBox(dlg.m_hWnd, IDM_ABOUTBOX));
    EXPECT_EQ(AboutBoxCloser::s_hWndOwner, dlg.m_hWnd);
    EXPECT_FALSE(AboutBoxCloser::s_bOwnerEnabled);
    EXPECT_TRUE(IsWindowEnabled(dlg.m_hWnd)) << "enabled again when the about box closes";
    // The dialog belongs to the fixture and outlives the application object, so the link is undone
    // before that object is destroyed.
    app.m_pMainWnd = nullptr;
}

// Neither radio button is a tab stop in the template, but checking a radio
// button makes the platform give it WS_TABSTOP (and take it from the one
// unchecked). So Tab passes over the unchecked radio button and stops at
// the checked one, which follows the user's choice.
TEST_F(DemoDialogTest, TabOrderFollowsTheTemplateAndTheCheckedRadioButton)
{
    ASSERT_EQ(GetFocus(), ControlEdit()) << "the control is first after start-up";
    struct Stop {
        const char* name;
        HWND hWnd;
    };
    // Tab order after start-up. The unchecked radio button 1007 is absent, and the last stop is
    // the control again, so the eight presses make a full round. The control itself is represented
    // by its edit child, which holds the focus.
    const Stop order[] = {
        {"1005", Item(IDC_VALIDCHARSONLY)}, {"1006, checked", Item(IDC_DEFAULTCHARS)},
        {"1008", Item(IDC_VALIDCHARS)},     {"1001", Item(IDC_NOTIFICATIONS)},
        {"OK", Item(IDOK)},                 {"Cancel", Item(IDCANCEL)},
        {"Clear", Item(IDC_CLEAR)},         {"the control", ControlEdit()},
    };
    for (const Stop& stop : order) {
        SCOPED_TRACE(stop.name);
        PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), stop.hWnd);
    }

    Click(IDC_SPECIFIEDCHARS);
    // The click has also moved the focus, so it is put back on the check box in front of the radio
    // buttons before tabbing.
    SetFocus(Item(IDC_VALIDCHARSONLY));
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(IDC_SPECIFIEDCHARS)) << "the stop moved with the check";
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(IDC_VALIDCHARS));
    // Going backwards must find the same checked button, so the stop holds in both directions.
    PressKey(VK_TAB, VK_SHIFT);
    EXPECT_EQ(GetFocus(), Item(IDC_SPECIFIEDCHARS));
}

TEST_F(DemoDialogTest, GivesNoButtonBitmapsFromVistaOn)
{
    // The opposite condition to the Windows XP bitmap test: here the program must see Vista or
    // later.
    ASSERT_TRUE(IsVistaOrLater());
    EXPECT_EQ(dlg.m_dateEdit.GetBitmapId(), 0u);
    EXPECT_EQ(dlg.m_dateEdit.GetDisabledBitmapId(), 0u);
    // The control may have no button window here; the style and the image are checked just when
    // there is one.
    if (dlg.m_dateEdit.GetButton() != nullptr) {
        const HWND hWndButton = dlg.m_dateEdit.GetButton()->m_hWnd;
        EXPECT_EQ(GetWindowLongA(hWndButton, GWL_STYLE) & BS_BITMAP, 0);
        EXPECT_EQ(SendMessageA(hWndButton, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    }
}
