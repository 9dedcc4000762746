// The test fixture itself under Wine: real input arrives, the recording
// windows record what they are sent, and screenshots hold the screen.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "CommonControls.h"
#include "Controls.h"
#include "Gdi.h"
#include "GdiCheck.h"
#include "Input.h"
#include "Pump.h"
#include "Recording.h"
#include "Screenshot.h"
#include "TestDialogIds.h"

namespace {

constexpr UINT kEditId = 101;
constexpr UINT kButtonId = 102;
constexpr UINT kPickerId = 103;

int CountCode(const NotificationLog& log, UINT message, int code)
{
    // Each comparison adds 0 or 1. The message is compared too, because command codes and
    // notification codes are separate sets of numbers.
    int count = 0;
    for (const Notification& n : log.Entries())
        count += n.message == message && n.code == code;
    return count;
}

TEST(RealInput, TypedTextAndKeysReachTheFocusedEdit)
{
    RecordingParent parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, {10, 10, 200, 34}, &parent, kEditId));
    edit.SetFocus();
    PumpUntilIdle();
    // Taking the focus already makes the edit send EN_SETFOCUS. Dropping what came before leaves
    // the log with the effects of the typing.
    parent.log.Clear();

    TypeText("12/5/2008");
    EXPECT_STREQ(edit.GetWindowText(), "12/5/2008");
    // "12/5/2008" has nine characters, so one EN_CHANGE is expected for each.
    EXPECT_EQ(CountCode(parent.log, WM_COMMAND, EN_CHANGE), 9);

    // Shift+Home selects back to the start; typing replaces the selection.
    PressKey(VK_HOME, VK_SHIFT);
    // -1 is no position in the text, so a GetSel that stored nothing would fail the checks below.
    int start = -1;
    int end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 9);
    // The Q replaces the nine selected characters and the exclamation mark follows it, so nothing
    // of the date may remain.
    TypeText("Q!");
    EXPECT_STREQ(edit.GetWindowText(), "Q!");
}

TEST(RealInput, ClickOnAButtonIsRecordedAsItsCommand)
{
    RecordingParent parent;
    CButton button;
    ASSERT_TRUE(button.Create("Press", WS_VISIBLE | BS_PUSHBUTTON, {20, 20, 120, 50}, &parent, kButtonId));
    PumpUntilIdle();
    parent.log.Clear();

    ClickAt(button, 10, 10);
    // The whole log is compared, not just the button's entries. A button without BS_NOTIFY does
    // not report focus changes, so the click leaves a single entry although it also moves the
    // focus.
    EXPECT_TRUE(parent.log.Matches({{WM_COMMAND, BN_CLICKED, kButtonId, button.m_hWnd}}));
    EXPECT_EQ(GetFocus(), button.m_hWnd);
}

TEST(Recording, DateChangeOfAPickerIsRecordedWithItsDate)
{
    RecordingParent parent;
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 200, 34}, &parent, kPickerId));
    // SYSTEMTIME holds the day of the week before the day: this is Saturday (6), 13 December 2008.
    SYSTEMTIME st = {2008, 12, 6, 13, 0, 0, 0, 0};
    ASSERT_TRUE(picker.SetTime(&st));
    picker.SetFocus();
    PressKey(VK_RIGHT); // here a focused picker selects no field at first
    parent.log.Clear();

    PressKey(VK_UP);
    const NotificationLog changes = parent.log.From(kPickerId);
    ASSERT_TRUE(changes.Matches({{WM_NOTIFY, static_cast<int>(DTN_DATETIMECHANGE), kPickerId, picker.m_hWnd}}));
    // The assertion above ends the test unless there is exactly one entry, so index 0 exists. The
    // reference points into changes, which lives to the end of the test.
    const Notification& n = changes.Entries()[0];
    EXPECT_EQ(n.dwFlags, static_cast<DWORD>(GDT_VALID));
    SYSTEMTIME now = {};
    // The expected date is read back from the picker rather than written out, because the field
    // that Up steps depends on the field order of the date format.
    ASSERT_EQ(picker.GetTime(&now), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(n.st.wYear, now.wYear);
    EXPECT_EQ(n.st.wMonth, now.wMonth);
    EXPECT_EQ(n.st.wDay, now.wDay);
    // Month and day are joined into one number, 1213 before the key. Stepping the day gives 1214
    // and passes; stepping just the year would leave 1213 and fail.
    EXPECT_NE(now.wMonth * 100 + now.wDay, 12 * 100 + 13) << "the key changed no field";
}

TEST(Recording, MatchesComparesTheWholeSequence)
{
    NotificationLog log;
    // The low word of wParam carries the id and the high word the code. No real window stands
    // behind 0x1234 and 0x5678; they are two senders that can be told apart.
    log.RecordCommand(MAKEWPARAM(7, EN_CHANGE), 0x1234);
    NMHDR hdr = {reinterpret_cast<HWND>(0x5678), 9, static_cast<UINT>(NM_KILLFOCUS)};
    log.RecordNotify(reinterpret_cast<LPARAM>(&hdr));
    const HWND edit = reinterpret_cast<HWND>(0x1234);
    const HWND other = reinterpret_cast<HWND>(0x5678);
    // The NM_ constants are unsigned while Notification::code is an int, so the cast is needed
    // inside the braced tables below.
    const int killFocus = static_cast<int>(NM_KILLFOCUS);

    EXPECT_TRUE(log.Matches({{WM_COMMAND, EN_CHANGE, 7, edit}, {WM_NOTIFY, killFocus, 9, other}}));
    // Each row departs from the recorded log in one respect, so a comparison that ignored that
    // respect would accept its row. The swapped row holds the right entries and is wrong by order
    // alone.
    const struct {
        const char* what;
        std::vector<Notification> expected;
    } wrong[] = {
        {"shorter", {{WM_COMMAND, EN_CHANGE, 7, edit}}},
        {"longer", {{WM_COMMAND, EN_CHANGE, 7, edit}, {WM_NOTIFY, killFocus, 9, other}, {WM_NOTIFY, killFocus, 9, other}}},
        {"other code", {{WM_COMMAND, EN_UPDATE, 7, edit}, {WM_NOTIFY, killFocus, 9, other}}},
        {"other id", {{WM_COMMAND, EN_CHANGE, 8, edit}, {WM_NOTIFY, killFocus, 9, other}}},
        {"other sender", {{WM_COMMAND, EN_CHANGE, 7, edit}, {WM_NOTIFY, killFocus, 9, edit}}},
        {"other message", {{WM_NOTIFY, EN_CHANGE, 7, edit}, {WM_NOTIFY, killFocus, 9, other}}},
        {"other order", {{WM_NOTIFY, killFocus, 9, other}, {WM_COMMAND, EN_CHANGE, 7, edit}}},
    };
    for (const auto& c : wrong) {
        const testing::AssertionResult result = log.Matches(c.expected);
        EXPECT_FALSE(result) << c.what;
        // The log contains the NM_KILLFOCUS entry in every case, even where the expected table
        // lacks it, so a failure message that lists the log by code name must mention it.
        EXPECT_NE(std::string(result.message()).find("NM_KILLFOCUS"), std::string::npos) << c.what;
    }
}

TEST(Recording, DialogRunsItsHooksAndRecordsCommands)
{
    RecordingDialog dialog;
    std::vector<std::string> calls;
    CDateTimeCtrl picker;
    // Both hooks have to be set before Create(), which runs them. The exchange is called again
    // when the dialog is confirmed, and the strings in calls keep the direction and order of these
    // runs.
    dialog.onDataExchange = [&](CDataExchange* pDX) {
        calls.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
        DDX_Control(pDX, IDC_TEST_PICKER, picker);
    };
    dialog.onInitDialog = [&] { calls.push_back(picker.m_hWnd != nullptr ? "init bound" : "init unbound"); };
    ASSERT_TRUE(dialog.Create());
    // The exchange must come first: it binds the picker, and the init hook reports "init unbound"
    // if the handle is still null.
    EXPECT_EQ(calls, (std::vector<std::string>{"load", "init bound"}));
    EXPECT_TRUE(IsWindowVisible(dialog));

    char className[32] = "";
    GetClassNameA(dialog.GetDlgItem(IDC_TEST_PICKER), className, sizeof className);
    EXPECT_STREQ(className, "SysDateTimePick32");
    GetClassNameA(dialog.GetDlgItem(IDC_TEST_EDIT), className, sizeof className);
    EXPECT_STREQ(className, "Edit");

    PumpUntilIdle();
    dialog.log.Clear();
    ClickAt(dialog.GetDlgItem(IDOK), 5, 5);
    // Narrowed to the OK button, since the click can also take the focus from another control and
    // make that one report it.
    EXPECT_TRUE(dialog.log.From(IDOK).Matches({{WM_COMMAND, BN_CLICKED, IDOK, dialog.GetDlgItem(IDOK)}}));
    // Confirming runs the exchange once more, this time from the controls to the program.
    EXPECT_EQ(calls.back(), "save");
}

// The pixel at (x, y) of a PNG that SaveScreenshot wrote (stored blocks).
bool ReadPngPixel(const std::string& path, int x, int y, int& width, int& height, COLORREF& color)
{
    // Handles just the PNG form the test needs: it walks the chunks, joins the IDAT data, strips
    // the headers of the stored blocks and indexes the raw rows. Checksums are not compared.
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(file)), {});
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin()))
        return false;
    auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    };
    std::vector<std::uint8_t> zlib;
    // A chunk is a four-byte length, a four-byte type, the data and a four-byte CRC, hence twelve
    // bytes besides the data. The size comes from IHDR, and the IDAT parts are joined because a
    // block may run across chunks.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        if (type == "IHDR") {
            width = static_cast<int>(be32(at + 8));
            height = static_cast<int>(be32(at + 12));
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        }
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    // The first two bytes are the zlib header. A stored block starts with a flag byte, its length
    // in little-endian order and the complement of that length, five bytes in all. Stopping at the
    // last block keeps the trailing checksum out of raw.
    for (std::size_t at = 2; at + 5 <= zlib.size();) {
        const bool last = zlib[at] & 1;
        const std::size_t size = zlib[at + 1] | zlib[at + 2] << 8;
        raw.insert(raw.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + size);
        at += 5 + size;
        if (last)
            break;
    }
    // Each row starts with a filter byte. For x = 20, y = 10 and a width of 800 the offset is 10 *
    // 2401 + 1 + 60 = 24071. The bytes are taken as colours directly, which holds for rows with
    // filter type 0.
    const std::size_t offset = static_cast<std::size_t>(y) * (1 + 3 * width) + 1 + 3 * x;
    if (offset + 3 > raw.size())
        return false;
    color = RGB(raw[offset], raw[offset + 1], raw[offset + 2]);
    return true;
}

TEST(Screenshot, HoldsWhatIsOnTheScreen)
{
    RecordingParent parent;
    PumpUntilIdle(); // its own painting is done
    {
        // The inner scope ends the life of the CClientDC, so the device context is given back
        // before the picture is taken.
        RECT client = {};
        parent.GetClientRect(&client);
        CClientDC dc(parent);
        const HBRUSH brush = CreateSolidBrush(RGB(200, 30, 90));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    }
    // A point inside the painted client area, converted because the picture is addressed in screen
    // coordinates.
    POINT pt = {20, 10};
    ClientToScreen(parent, &pt);

    const std::string path = SaveScreenshot("support_tests_screenshot");
    ASSERT_FALSE(path.empty());
    int width = 0;
    int height = 0;
    COLORREF color = 0;
    ASSERT_TRUE(ReadPngPixel(path, pt.x, pt.y, width, height, color));
    EXPECT_EQ(width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(height, GetSystemMetrics(SM_CYSCREEN));
    // Red and blue differ, so a picture with the two channels swapped would fail here.
    EXPECT_EQ(color, RGB(200, 30, 90));
    // The EXPECT checks above do not end the test, so the picture is removed even after a
    // mismatch; a failed ASSERT leaves it on disk.
    DeleteFileA(path.c_str());
}

TEST(GdiCheck, TellsADeletedObjectFromALiveOne)
{
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_FALSE(IsDeletedGdiObject(brush));
    DeleteObject(brush);
    // Asked right after the deletion, because GDI can give a freed handle value to a later object.
    EXPECT_TRUE(IsDeletedGdiObject(brush));
}

} // namespace
