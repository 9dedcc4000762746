// The C example's dialog under real input: what reaches its dialog procedure
// is what a dialog hears from the control in the class library's hosting.
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CalendarDay.h"
#include "DateDialogHost.h"
#include "Input.h"
#include "Pump.h"
#include "Screenshot.h"

namespace {

std::string ClassOf(HWND hWnd)
{
    // If the call fails, as for a null window, the name stays empty and the caller's comparison
    // shows it.
    char name[64] = "";
    GetClassNameA(hWnd, name, sizeof name);
    return name;
}

void ClickCentre(HWND hWnd)
{
    RECT rect = {};
    // A client rectangle starts at 0, 0, so half of right and bottom is the centre.
    GetClientRect(hWnd, &rect);
    ClickAt(hWnd, rect.right / 2, rect.bottom / 2);
}

// Clicks the day of the month on show in the open calendar; its date.
std::optional<SYSTEMTIME> ClickDay(const DateDialogHost& host, WORD wDay)
{
    // Empty when the day is not found, so a caller must check the result before using the date.
    const auto ht = FindCalendarDay(host.MonthCal(), wDay);
    if (!ht)
        return std::nullopt;
    // Through the dialog, which is in the foreground: the popup is never
    // activated.
    POINT pt = ht->pt;
    // The point is relative to the month calendar; the same spot on the screen is expressed
    // relative to the dialog for the click.
    MapWindowPoints(host.MonthCal(), host.Dialog(), &pt, 1);
    ClickAt(host.Dialog(), pt.x, pt.y);
    return ht->st;
}

// The drop-down traffic by name, as the class library's tests list it.
std::vector<std::string> DropDownTraffic(const DateDialogHost& host)
{
    std::vector<std::string> heard;
    for (const Notification& n : host.FromControl().Entries()) {
        // EN_UPDATE and the focus reports are left out, so the lists in the tests show just the
        // opening, the closing and the changes.
        const bool bDropDownCode = n.message == WM_NOTIFY &&
                                   (n.code == static_cast<int>(DTN_DROPDOWN) ||
                                    n.code == static_cast<int>(DTN_CLOSEUP) ||
                                    n.code == static_cast<int>(DTN_DATETIMECHANGE));
        if (!bDropDownCode && !(n.message == WM_COMMAND && n.code == EN_CHANGE))
            continue;
        std::string name = NotificationCodeName(n.message, n.code);
        // FromControl() selects by id alone. The suffix makes an entry from a different window
        // with that id differ from the expected name.
        if (n.sender != host.Control())
            name += " from another window";
        heard.push_back(name);
    }
    return heard;
}

bool IsDialogCommand(const Notification& n, UINT nID)
{
    return n.message == WM_COMMAND && n.id == nID;
}

int CountCommands(const DateDialogHost& host, UINT nID)
{
    // Counts in the whole log, because the commands of OK and Cancel carry their own ids and are
    // absent from FromControl().
    int count = 0;
    for (const Notification& n : host.log.Entries())
        count += IsDialogCommand(n, nID);
    return count;
}

} // namespace

TEST(DateDialog, TakesTheTemplatePickerOverInItsInitDialog)
{
    DateDialogHost host;
    // The host's constructor returns early when the dialog cannot be created, so nothing else
    // about it is worth asking before this check.
    ASSERT_NE(host.Dialog(), nullptr);
    const HWND hControl = host.Control();
    EXPECT_EQ(ClassOf(hControl), "SysDateTimePick32");
    EXPECT_EQ(ClassOf(host.Edit()), "Edit");
    EXPECT_EQ(ClassOf(host.Button()), "Button");
    EXPECT_EQ(GetFocus(), host.Edit()) << "the dialog's first control has the focus";
    EXPECT_EQ(host.DateState(), "This is not a date.");
    // The example's bitmaps, from the program's own resources.
    EXPECT_NE(SendMessageA(host.Button(), BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_NE(SaveScreenshot("c-example-dialog"), "");
}

TEST(DateDialog, EachTypedCharacterReachesTheDialogAsFromThePicker)
{
    DateDialogHost host;
    ASSERT_NE(host.Dialog(), nullptr);
    for (char ch : std::string("12/13/2008")) {
        SCOPED_TRACE(std::string("typing ") + ch);
        // Cleared before each character so that the comparison covers a single keystroke.
        host.log.Clear();
        TypeText(std::string(1, ch));
        // The date change is expected for every character, including those after which the text is
        // not yet a full date, such as the first "1".
        EXPECT_TRUE(host.FromControl().Matches(
            {host.Command(EN_UPDATE), host.Command(EN_CHANGE), host.DateChange()}));
    }
    EXPECT_EQ(TextOf(host.Edit()), "12/13/2008");
    EXPECT_EQ(host.DateState(), "This is a date.");
    // The log still holds the final "8", whose last entry is the date change. The reference is
    // taken from host.log because the log returned by FromControl() is a temporary that would be
    // gone by the next line.
    const Notification& last = host.log.Entries().back();
    EXPECT_EQ(last.dwFlags, static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(last.st.wYear, 2008);
    EXPECT_EQ(last.st.wMonth, 12);
    EXPECT_EQ(last.st.wDay, 13);
    EXPECT_NE(SaveScreenshot("c-example-typed"), "");
}

TEST(DateDialog, TheFilterTheExampleTurnsOnRefusesLettersAndOtherSigns)
{
    struct Case {
        char ch;
        bool bAccepted;
    };
    const Case cases[] = {{'5', true}, {'/', true}, {'a', false}, {'-', false}, {' ', false}};
    DateDialogHost host;
    ASSERT_NE(host.Dialog(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typing ") + c.ch);
        // Starts each case afresh with the caret behind the "1", so an accepted sign is appended
        // to it: "15" or "1/".
        host.Start("1", 1);
        TypeText(std::string(1, c.ch));
        if (c.bAccepted) {
            EXPECT_EQ(TextOf(host.Edit()), std::string("1") + c.ch);
            EXPECT_TRUE(host.FromControl().Matches(
                {host.Command(EN_UPDATE), host.Command(EN_CHANGE), host.DateChange()}));
        } else {
            EXPECT_EQ(TextOf(host.Edit()), "1");
            // A refused sign must leave no trace at all, not even EN_UPDATE.
            EXPECT_TRUE(host.FromControl().Matches({}));
        }
    }
}

TEST(DateDialog, UpAndDownStepTheFieldUnderTheCaret)
{
    struct Case {
        const char* name;
        int nCaret;
        WORD vk;
        const char* pszWant;
    };
    // In "12/13/2008" caret 1 lies inside the month, 4 inside the day and 8 inside the year. The
    // rest of the date must stay as it was.
    const Case cases[] = {
        {"month down", 1, VK_DOWN, "11/13/2008"},
        {"day up", 4, VK_UP, "12/14/2008"},
        {"day down", 4, VK_DOWN, "12/12/2008"},
        {"year down", 8, VK_DOWN, "12/13/2007"},
    };
    DateDialogHost host;
    ASSERT_NE(host.Dialog(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is set again for each case, so the steps do not add up.
        host.Start("12/13/2008", c.nCaret);
        PressKey(c.vk);
        EXPECT_EQ(TextOf(host.Edit()), c.pszWant);
        // One key press counts as one change of the text, even though a whole field is rewritten.
        EXPECT_TRUE(host.FromControl().Matches(
            {host.Command(EN_UPDATE), host.Command(EN_CHANGE), host.DateChange()}));
    }
}

TEST(DateDialog, TheDropDownOpensOnAClickAndAPickedDayClosesIt)
{
    DateDialogHost host;
    ASSERT_NE(host.Dialog(), nullptr);
    host.Start("3/14/2027", 0);
    ClickCentre(host.Button());
    ASSERT_NE(host.MonthCal(), nullptr);
    // Opening alone must not change the text or report a date.
    EXPECT_EQ(DropDownTraffic(host), (std::vector<std::string>{"DTN_DROPDOWN"}));
    EXPECT_NE(SaveScreenshot("c-example-dropped-down"), "");

    // Drops the opening so that the list below starts with the click on the day.
    host.log.Clear();
    // The calendar opens on the month of the text, so day 20 is 20 March 2027.
    const auto picked = ClickDay(host, 20);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(host.MonthCal(), nullptr);
    // The selection moves to the day, then the pick ends the drop-down.
    EXPECT_EQ(DropDownTraffic(host),
              (std::vector<std::string>{"EN_CHANGE", "DTN_DATETIMECHANGE", "EN_CHANGE",
                                        "DTN_DATETIMECHANGE", "DTN_CLOSEUP"}));
    EXPECT_EQ(TextOf(host.Edit()), "3/20/2027");
    EXPECT_EQ(GetFocus(), host.Edit());
}

TEST(DateDialog, EscapeAndEnterCloseAnOpenCalendarBeforeTheyReachTheDialog)
{
    struct Case {
        const char* name;
        WORD vk;
        const char* pszWantText; // after the calendar closed
        UINT nWantCommand;       // what the second press ends the dialog with
    };
    const Case cases[] = {
        {"Esc closes it, then cancels the dialog", VK_ESCAPE, "3/14/2027", IDCANCEL},
        {"Enter closes it, then confirms the dialog", VK_RETURN, "3/14/2027", IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, because the second key press ends it.
        DateDialogHost host;
        ASSERT_NE(host.Dialog(), nullptr);
        host.Start("3/14/2027", 0);
        ClickCentre(host.Button());
        ASSERT_NE(host.MonthCal(), nullptr);
        host.log.Clear();

        PressKey(c.vk);
        EXPECT_EQ(host.MonthCal(), nullptr);
        // The first press must be used up by the calendar, so neither command may have arrived
        // yet.
        EXPECT_EQ(CountCommands(host, IDOK) + CountCommands(host, IDCANCEL), 0);
        EXPECT_TRUE(IsWindowVisible(host.Dialog()));
        EXPECT_EQ(TextOf(host.Edit()), c.pszWantText);

        // The same key again, now with the calendar closed. Enter confirms here because the text
        // is a date; an empty text would keep the dialog open.
        PressKey(c.vk);
        EXPECT_EQ(CountCommands(host, c.nWantCommand), 1);
        // EndDialog hides a modeless dialog without destroying it, so the handle can still be
        // asked. The host's destructor destroys the window.
        EXPECT_FALSE(IsWindowVisible(host.Dialog())) << "EndDialog ran";
    }
}

TEST(DateDialog, EnterWithADateHandsItBackAndWithoutOneKeepsTheDialog)
{
    DateDialogHost host;
    ASSERT_NE(host.Dialog(), nullptr);
    // The text has to be empty here, since the first Enter is meant to be turned down.
    host.Start("", 0);
    PressKey(VK_RETURN);
    EXPECT_TRUE(IsWindowVisible(host.Dialog())) << "no date yet";
    EXPECT_EQ(GetFocus(), host.Edit());

    // No click is needed before typing: the refused Enter left the focus in the edit.
    TypeText("7/4/2021");
    PressKey(VK_RETURN);
    EXPECT_FALSE(IsWindowVisible(host.Dialog()));
    // The dialog was given the address of host.date when it was created, and the confirmed date
    // arrives there.
    EXPECT_EQ(host.date.wYear, 2021);
    EXPECT_EQ(host.date.wMonth, 7);
    EXPECT_EQ(host.date.wDay, 4);
}

TEST(DateDialog, TabLeavesAndEntersTheControlInTheDialogsOrder)
{
    DateDialogHost host;
    ASSERT_NE(host.Dialog(), nullptr);
    const HWND hCheck = GetDlgItem(host.Dialog(), IDC_READ_ONLY);
    // Puts the focus in the edit and clears the log, so Tab leaves from a known place.
    host.Start("", 0);
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), hCheck);
    // Leaving is reported twice, first as a notification and then as a command, and the order
    // counts.
    EXPECT_TRUE(host.FromControl().Matches(
        {host.Notify(NM_KILLFOCUS), host.Command(EN_KILLFOCUS)}));
    host.log.Clear();
    PressKey(VK_TAB, VK_SHIFT);
    EXPECT_EQ(GetFocus(), host.Edit());
    // Into the control and on to its edit child: no NM_KILLFOCUS, as a
    // dialog of the class library hears it.
    EXPECT_TRUE(host.FromControl().Matches({host.Notify(NM_SETFOCUS), host.Command(EN_SETFOCUS)}));
}

TEST(DateDialog, TheReadOnlyBoxStopsTypingButNotTheDropDown)
{
    DateDialogHost host;
    ASSERT_NE(host.Dialog(), nullptr);
    const HWND hCheck = GetDlgItem(host.Dialog(), IDC_READ_ONLY);
    // Each pass clicks the box once: the first click turns read-only on and the second turns it
    // off again.
    for (const bool bReadOnly : {true, false}) {
        SCOPED_TRACE(bReadOnly ? "read-only" : "back to normal");
        ClickCentre(hCheck);
        // The click moved the focus to the box; Start() brings it back to the edit. Read-only
        // stops typing but not text set by the program, so the date is in place in both passes.
        host.Start("12/13/2008", 4);
        TypeText("5");
        // Caret 4 lies between the 1 and the 3 of the day, so an accepted 5 turns 13 into 153.
        EXPECT_EQ(TextOf(host.Edit()), bReadOnly ? "12/13/2008" : "12/153/2008");
        PressKey(VK_F4);
        EXPECT_NE(host.MonthCal(), nullptr);
        // Closes the calendar again so that the next pass starts without one; the dialog stays
        // open.
        PressKey(VK_ESCAPE);
        EXPECT_EQ(host.MonthCal(), nullptr);
    }
}

TEST(DateDialog, ADialogThatDestroysTheControlWhileItReportsAChangeGoesOn)
{
    {
        // The inner scope ends this host before the next one is made. Both use one pointer per
        // thread, which the destructor resets; a later reset would cut the new host off from its
        // messages.
        DateDialogHost host;
        ASSERT_NE(host.Dialog(), nullptr);
        // Runs while the control is still waiting for its notification to return, so the control
        // has to cope with its window being gone when it continues.
        host.after = [](HWND hDlg, UINT uMsg, WPARAM, LPARAM lParam) {
            if (uMsg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code ==
                                         static_cast<UINT>(DTN_DATETIMECHANGE))
                DestroyWindow(GetDlgItem(hDlg, IDC_DATE));
        };
        // Kept beforehand, because Control() looks the window up by id and finds nothing once it
        // is destroyed.
        const HWND hControl = host.Control();
        TypeText("1");
        EXPECT_FALSE(IsWindow(hControl));
        host.after = nullptr;
    }
    // The thread's loop still runs, and another control can be made.
    DateDialogHost next;
    // The new dialog gets its own control, and typing into it shows that input and focus still
    // work on this thread.
    ASSERT_NE(next.Dialog(), nullptr);
    TypeText("2");
    EXPECT_EQ(TextOf(next.Edit()), "2");
}
