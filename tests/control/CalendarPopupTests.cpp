// The calendar popup of the control's own drop-down mode, through real
// windows and real input: opening, every way of closing with what the parent
// hears, the first selection, the popup's place, the month calendar's
// capture rules, re-entrant and late closing, destruction while open, leaks,
// and the picker messages that reach the open calendar. Built twice: in the
// platform's classic look, and themed before Vista (Windows XP reported).
// Runs in the en_US locale (M/d/yyyy).
#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CalendarDay.h"
#include "CommonControls.h"
#include "DateText.h"
#include "FaultCounter.h"
#include "FontDialog.h"
#include "Input.h"
#include "ParamNames.h"
#include "Probes.h"
#include "Pump.h"
#include "Recording.h"
#include "Screenshot.h"
#include "SystemTimes.h"
#include "Tempicor.h"
#include "ThreadWindows.h"
#include "TempicorButton.h"
#include "TempicorCalendarWnd.h"
#include "TempicorEditCtrl.h"
#include "TempicorTestHelpers.h"
#include "ThemeApi.h"
#include "ThemedLookEnvironment.h"

// The program's C++ allocations, watched: how many are alive (for the leak
// checks, since every object the control makes for a popup is a C++
// object), and writes into freed blocks. A freed block is filled with a
// pattern and held back for a while before it really goes; a block whose
// pattern has changed by then was written after it was freed.
namespace {

std::atomic<long> g_nLiveAllocations{0};
long g_nWritesAfterFree = 0;

constexpr std::size_t kHeader = 16; // keeps the blocks' alignment
constexpr unsigned char kFreedPattern = 0xDD;

struct HeldBlock {
    unsigned char* p = nullptr;
    std::size_t size = 0;
};
HeldBlock g_held[256];
std::size_t g_nNextHeld = 0;

void LetGo(HeldBlock& block)
{
    if (block.p == nullptr)
        return;
    for (std::size_t i = 0; i < block.size; ++i) {
        if (block.p[kHeader + i] != kFreedPattern) {
            ++g_nWritesAfterFree;
            break;
        }
    }
    std::free(block.p);
    block = {};
}

// Lets every held block go, checking it.
void CheckFreedBlocks()
{
    for (HeldBlock& block : g_held)
        LetGo(block);
}

} // namespace

void* operator new(std::size_t size)
{
    auto* p = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (p == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(p) = size;
    ++g_nLiveAllocations;
    return p + kHeader;
}

void operator delete(void* pBlock) noexcept
{
    if (pBlock == nullptr)
        return;
    --g_nLiveAllocations;
    auto* p = static_cast<unsigned char*>(pBlock) - kHeader;
    const std::size_t size = *reinterpret_cast<std::size_t*>(p);
    std::memset(p + kHeader, kFreedPattern, size);
    HeldBlock& slot = g_held[g_nNextHeld];
    g_nNextHeld = (g_nNextHeld + 1) % std::size(g_held);
    LetGo(slot);
    slot = {p, size};
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

constexpr UINT kId = 1000;
constexpr RECT kControlRect = {10, 10, 134, 32};

#ifdef TEMPICOR_THEMED_BEFORE_VISTA
constexpr const char* kLook = "themed_xp";
#else
constexpr const char* kLook = "classic";
#endif

std::string Ymd(const SYSTEMTIME& st)
{
    char text[16];
    wsprintfA(text, "%04u-%02u-%02u", st.wYear, st.wMonth, st.wDay);
    return text;
}

std::string ShortDate(const SYSTEMTIME& st)
{
    return std::string(FormatDateText(DateFromSystemTime(st)).View());
}

SYSTEMTIME Today()
{
    SYSTEMTIME st = {};
    GetLocalTime(&st);
    return MakeSystemTime(st.wYear, st.wMonth, st.wDay);
}

std::string TextOf(HWND hWnd)
{
    char text[128] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// The drop-down's share of what the parent heard from the control, in
// order: the edit child's EN_CHANGE and the DTN_* notifications, the date
// change with its date ("none" for GDT_NONE). Focus traffic is left out.
std::vector<std::string> DropDownTraffic(const NotificationLog& log, HWND hControl)
{
    std::vector<std::string> heard;
    for (const Notification& n : log.Entries()) {
        if (n.id != kId)
            continue;
        std::string name;
        if (n.message == WM_COMMAND && n.code == EN_CHANGE)
            name = "EN_CHANGE";
        else if (n.message == WM_NOTIFY && (n.code == static_cast<int>(DTN_DROPDOWN) ||
                                            n.code == static_cast<int>(DTN_CLOSEUP)))
            name = NotificationCodeName(n.message, n.code);
        else if (n.message == WM_NOTIFY && n.code == static_cast<int>(DTN_DATETIMECHANGE))
            name = "DTN_DATETIMECHANGE " + (n.dwFlags == GDT_NONE ? std::string("none") : Ymd(n.st));
        else
            continue;
        if (n.sender != hControl)
            name += " from another window";
        heard.push_back(name);
    }
    return heard;
}

int CountOf(const std::vector<std::string>& names, const std::string& name)
{
    int count = 0;
    for (const std::string& n : names)
        count += n == name;
    return count;
}

// A press and release of a mouse button at a screen point, without bringing
// any window forward (the popup must never be activated).
void PressMouseAt(POINT ptScreen, DWORD downFlag, DWORD upFlag)
{
    SetCursorPos(ptScreen.x, ptScreen.y);
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = downFlag;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = upFlag;
    SendInput(2, inputs, sizeof(INPUT));
    PumpUntilIdle();
}


// A top-level window of another thread: activating it deactivates this
// program, as switching to another application does.
class OtherApplicationWindow {
public:
    OtherApplicationWindow()
        : m_hReady(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          m_hQuit(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          m_hThread(CreateThread(nullptr, 0, &Run, this, 0, nullptr))
    {
        WaitForSingleObject(m_hReady, 10000);
    }
    ~OtherApplicationWindow()
    {
        SetEvent(m_hQuit);
        WaitForSingleObject(m_hThread, 10000);
        CloseHandle(m_hThread);
        CloseHandle(m_hQuit);
        CloseHandle(m_hReady);
    }
    OtherApplicationWindow(const OtherApplicationWindow&) = delete;
    OtherApplicationWindow& operator=(const OtherApplicationWindow&) = delete;

    void Activate()
    {
        ShowWindow(m_hWnd, SW_SHOW);
        SetForegroundWindow(m_hWnd);
        PumpUntilIdle();
    }

private:
    static DWORD WINAPI Run(LPVOID pParam)
    {
        auto* self = static_cast<OtherApplicationWindow*>(pParam);
        self->m_hWnd = CreateWindowExA(0, "STATIC", "Another application", WS_OVERLAPPEDWINDOW,
                                       600, 450, 200, 100, nullptr, nullptr, nullptr, nullptr);
        SetEvent(self->m_hReady);
        while (MsgWaitForMultipleObjects(1, &self->m_hQuit, FALSE, INFINITE, QS_ALLINPUT) !=
               WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
        }
        DestroyWindow(self->m_hWnd);
        return 0;
    }

    HANDLE m_hReady;
    HANDLE m_hQuit;
    HWND m_hWnd = nullptr;
    HANDLE m_hThread;
};

// A control on a recording parent. The tests create it, after placing the
// parent where they need it.
class CalendarPopup : public testing::Test {
public:
    void CreateControl(DWORD dwStyle = 0, RECT rect = kControlRect)
    {
        ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP | dwStyle, rect, &parent, kId));
        PumpUntilIdle();
        ASSERT_NE(control.GetButton(), nullptr) << "own drop-down mode";
        control.SetFocus();
        PumpUntilIdle();
        parent.log.Clear();
    }

    HWND Edit() const { return control.GetEditCtrl()->m_hWnd; }
    HWND Button() const { return control.GetButton()->m_hWnd; }
    HWND Popup() const { return control.GetCalendarWnd() != nullptr ? control.GetCalendarWnd()->m_hWnd : nullptr; }
    HWND MonthCal() const
    {
        if (control.GetCalendarWnd() == nullptr || control.GetCalendarWnd()->GetMonthCal() == nullptr)
            return nullptr;
        return control.GetCalendarWnd()->GetMonthCal()->m_hWnd;
    }
    std::string Text() const { return TextOf(Edit()); }
    std::vector<std::string> Heard() const { return DropDownTraffic(parent.log, control.m_hWnd); }

    void ClickButton()
    {
        RECT rect = {};
        GetClientRect(Button(), &rect);
        ClickAt(Button(), rect.right / 2, rect.bottom / 2);
    }

    // Drops down with a real click and checks that it did.
    void Open()
    {
        ClickButton();
        ASSERT_NE(Popup(), nullptr);
        ASSERT_NE(MonthCal(), nullptr);
    }

    // The first point of the month calendar whose hit test satisfies pred.
    std::optional<POINT> FindInCalendar(const std::function<bool(const MCHITTESTINFO&)>& pred) const
    {
        const auto ht = FindInMonthCal(MonthCal(), pred);
        if (!ht)
            return std::nullopt;
        return ht->pt;
    }

    // A real left click on the calendar. It goes through the parent, which
    // is in the foreground: the popup is never activated.
    void ClickCalendar(POINT pt)
    {
        MapWindowPoints(MonthCal(), parent.m_hWnd, &pt, 1);
        ClickAt(parent.m_hWnd, pt.x, pt.y);
    }

    // Clicks the day of the month on show; returns its date.
    SYSTEMTIME ClickDay(WORD wDay)
    {
        SYSTEMTIME picked = {};
        const auto pt = FindInCalendar([&](const MCHITTESTINFO& ht) {
            if (ht.uHit != MCHT_CALENDARDATE || ht.st.wDay != wDay)
                return false;
            picked = MakeSystemTime(ht.st.wYear, ht.st.wMonth, ht.st.wDay);
            return true;
        });
        EXPECT_TRUE(pt.has_value()) << "day " << wDay << " is on show";
        if (pt)
            ClickCalendar(*pt);
        return picked;
    }

    void ClickMonthArrow(UINT uHit)
    {
        const auto pt = FindInCalendar([uHit](const MCHITTESTINFO& ht) { return ht.uHit == uHit; });
        ASSERT_TRUE(pt.has_value());
        ClickCalendar(*pt);
    }

    // A click on the year in the calendar's title opens the calendar's own
    // year editor, a child of the month calendar.
    void OpenYearEditor()
    {
        const auto year =
            FindInCalendar([](const MCHITTESTINFO& ht) { return ht.uHit == MCHT_TITLEYEAR; });
        ASSERT_TRUE(year.has_value());
        ClickCalendar(*year);
        ASSERT_NE(GetWindow(MonthCal(), GW_CHILD), nullptr) << "the year editor is open";
    }

    SYSTEMTIME CalendarSelection() const
    {
        SYSTEMTIME st = {};
        SendMessageA(MonthCal(), MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
        return MakeSystemTime(st.wYear, st.wMonth, st.wDay);
    }

    // Closed, and closed properly: no window of it left, no capture, the
    // edit child has the focus.
    void ExpectClosed(HWND hPopup, HWND hMonthCal) const
    {
        EXPECT_EQ(control.GetCalendarWnd(), nullptr);
        EXPECT_FALSE(IsWindow(hPopup));
        EXPECT_FALSE(IsWindow(hMonthCal));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(control.SendMessage(DTM_GETMONTHCAL), 0);
        EXPECT_EQ(GetFocus(), Edit());
    }

    RecordingParent parent;
    CTempicor control;
};

TEST_F(CalendarPopup, TheLookIsTheOneThisProgramIsBuiltFor)
{
    CreateControl();
    const auto type = static_cast<DWORD>(GetWindowLongA(Button(), GWL_STYLE)) & BS_TYPEMASK;
#ifdef TEMPICOR_THEMED_BEFORE_VISTA
    EXPECT_TRUE(theThemeApi.IsThemed());
    EXPECT_FALSE(IsVistaOrLater());
    EXPECT_EQ(type, static_cast<DWORD>(BS_OWNERDRAW));
#else
    EXPECT_FALSE(theThemeApi.IsThemed());
    EXPECT_EQ(type, static_cast<DWORD>(BS_PUSHBUTTON));
#endif
}

// ---------------------------------------------------------------------------
// Every way of closing

struct ClosingWay {
    const char* name;
    const char* text; // the edit child's text at drop-down
    // Closes the open popup; returns the day it picked, if any.
    std::function<std::optional<SYSTEMTIME>(CalendarPopup&)> close;
    bool bRestores;
    // "picked" and "saved" stand for the date change of the picked day and
    // of the text saved at drop-down.
    std::vector<std::string> heard;
};

void PrintTo(const ClosingWay& way, std::ostream* os)
{
    *os << way.name;
}

std::optional<SYSTEMTIME> NoPick()
{
    return std::nullopt;
}

const ClosingWay kClosingWays[] = {
    {"a day picked", "3/14/2027",
     [](CalendarPopup& t) -> std::optional<SYSTEMTIME> { return t.ClickDay(20); }, false,
     // The selection moves to the day (MCN_SELCHANGE), then the pick ends it.
     {"EN_CHANGE", "picked", "EN_CHANGE", "picked", "DTN_CLOSEUP"}},
    {"the selected day picked", "3/14/2027",
     [](CalendarPopup& t) -> std::optional<SYSTEMTIME> { return t.ClickDay(14); }, false,
     {"EN_CHANGE", "picked", "DTN_CLOSEUP"}},
    {"Enter in the edit child", "3/14/2027",
     [](CalendarPopup&) {
         PressKey(VK_RETURN);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"F4 in the edit child", "3/14/2027",
     [](CalendarPopup&) {
         PressKey(VK_F4);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"Alt+Down in the edit child", "3/14/2027",
     [](CalendarPopup&) {
         PressKey(VK_DOWN, VK_MENU);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"Alt+Up in the edit child", "3/14/2027",
     [](CalendarPopup&) {
         PressKey(VK_UP, VK_MENU);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"Alt+Up on the button", "3/14/2027",
     [](CalendarPopup& t) {
         ::SetFocus(t.Button());
         PumpUntilIdle();
         PressKey(VK_UP, VK_MENU);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"DTM_CLOSEMONTHCAL", "3/14/2027",
     [](CalendarPopup& t) {
         EXPECT_EQ(t.control.SendMessage(DTM_CLOSEMONTHCAL), 0);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"a press outside, on the parent", "3/14/2027",
     [](CalendarPopup& t) {
         ClickAt(t.parent.m_hWnd, 300, 250);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"a right-button press outside", "3/14/2027",
     [](CalendarPopup& t) {
         POINT pt = {300, 250};
         ClientToScreen(t.parent.m_hWnd, &pt);
         PressMouseAt(pt, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"a press on the drop-down button", "3/14/2027",
     [](CalendarPopup& t) {
         t.ClickButton();
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"a press on the edit child", "3/14/2027",
     [](CalendarPopup& t) {
         ClickAt(t.Edit(), 5, 5);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"WM_CANCELMODE", "3/14/2027",
     [](CalendarPopup& t) {
         t.control.SendMessage(WM_CANCELMODE);
         return NoPick();
     },
     false, {"DTN_CLOSEUP"}},
    {"Escape with a date saved", "3/14/2027",
     [](CalendarPopup&) {
         PressKey(VK_ESCAPE);
         return NoPick();
     },
     true, {"EN_CHANGE", "saved", "DTN_CLOSEUP"}},
    {"Escape with no text saved", "",
     [](CalendarPopup&) {
         PressKey(VK_ESCAPE);
         return NoPick();
     },
     true, {"EN_CHANGE", "saved", "DTN_CLOSEUP"}},
    {"Escape with a text that is no date", "not a date",
     [](CalendarPopup&) {
         PressKey(VK_ESCAPE);
         return NoPick();
     },
     true, {"EN_CHANGE", "saved", "DTN_CLOSEUP"}},
    {"another application activated", "3/14/2027",
     [](CalendarPopup&) {
         OtherApplicationWindow other;
         other.Activate();
         return NoPick();
     },
     true, {"EN_CHANGE", "saved", "DTN_CLOSEUP"}},
};

class ClosingTheCalendar : public CalendarPopup, public testing::WithParamInterface<ClosingWay> {};

TEST_P(ClosingTheCalendar, TellsTheParentAndKeepsOrRestoresTheText)
{
    const ClosingWay& way = GetParam();
    CreateControl();
    SetWindowTextA(Edit(), way.text);
    parent.log.Clear();
    Open();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DTN_DROPDOWN"}));
    // Something of the calendar's own in the text, which the keeping ways
    // leave there and the cancelling ways take back.
    ClickMonthArrow(MCHT_TITLEBTNNEXT);
    const std::string shown = Text();
    ASSERT_NE(shown, way.text);
    ASSERT_NE(Popup(), nullptr);
    const HWND hPopup = Popup();
    const HWND hMonthCal = MonthCal();
    parent.log.Clear();

    const std::optional<SYSTEMTIME> picked = way.close(*this);

    const COleDateTime saved = ParseDateText(way.text);
    std::vector<std::string> expected;
    for (const std::string& name : way.heard) {
        if (name == "picked")
            expected.push_back("DTN_DATETIMECHANGE " + (picked ? Ymd(*picked) : "?"));
        else if (name == "saved")
            expected.push_back("DTN_DATETIMECHANGE " + (saved.GetStatus() == COleDateTime::valid
                                                             ? Ymd(DateToSystemTime(saved))
                                                             : std::string("none")));
        else
            expected.push_back(name);
    }
    EXPECT_EQ(Heard(), expected);
    ExpectClosed(hPopup, hMonthCal);
    const std::string expectedText =
        way.bRestores ? std::string(way.text) : picked ? ShortDate(*picked) : shown;
    EXPECT_EQ(Text(), expectedText);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTheCalendar, testing::ValuesIn(kClosingWays), NameOfCase());

// The same ways with the month calendar's year editor open (a click on the
// year in its title). The calendar must not go while its editor is up: the
// platform's calendar then faults on its way out.
class ClosingWithTheYearEditorOpen : public ClosingTheCalendar {};

TEST_P(ClosingWithTheYearEditorOpen, RaisesNoFault)
{
    const ClosingWay& way = GetParam();
    CreateControl();
    SetWindowTextA(Edit(), way.text);
    Open();
    OpenYearEditor();
    const HWND hPopup = Popup();
    const HWND hMonthCal = MonthCal();

    FaultCounter faults;
    way.close(*this);
    // The editor holds the focus, so the keys end the editor, not the popup.
    if (Popup() != nullptr)
        control.SendMessage(UWM_CLOSECALENDAR, 0, 0);

    EXPECT_EQ(faults.Count(), 0) << faults.First();
    ExpectClosed(hPopup, hMonthCal);
}

TEST_F(CalendarPopup, DestroyingTheControlWithTheYearEditorOpenRaisesNoFault)
{
    CreateControl();
    Open();
    OpenYearEditor();
    const HWND hPopup = Popup();

    FaultCounter faults;
    control.DestroyWindow();
    PumpUntilIdle();

    EXPECT_EQ(faults.Count(), 0) << faults.First();
    EXPECT_FALSE(IsWindow(hPopup));
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingWithTheYearEditorOpen, testing::ValuesIn(kClosingWays), NameOfCase());

TEST_F(CalendarPopup, APickLeavesTheObjectsItDeletesAlone)
{
    // The pick destroys the popup and its month calendar from inside the
    // calendar's own handling of the click; nothing may write into them after.
    CreateControl();
    SetWindowTextA(Edit(), "3/14/2027");
    CheckFreedBlocks();
    const long writesBefore = g_nWritesAfterFree;
    for (WORD wDay : {20, 20, 14}) {
        Open();
        ClickDay(wDay);
        ASSERT_EQ(Popup(), nullptr);
    }
    CheckFreedBlocks();
    EXPECT_EQ(g_nWritesAfterFree, writesBefore);
}

// ---------------------------------------------------------------------------
// While it is open

TEST_F(CalendarPopup, MonthArrowsKeepItOpenAndEachSelectionChangeIsHeard)
{
    CreateControl();
    SetWindowTextA(Edit(), "3/14/2027");
    Open();
    parent.log.Clear();

    const struct {
        UINT uHit;
        SYSTEMTIME expected;
    } steps[] = {
        {MCHT_TITLEBTNNEXT, MakeSystemTime(2027, 4, 14)},
        {MCHT_TITLEBTNNEXT, MakeSystemTime(2027, 5, 14)},
        {MCHT_TITLEBTNPREV, MakeSystemTime(2027, 4, 14)},
    };
    const HWND hPopup = Popup();
    for (const auto& step : steps) {
        SCOPED_TRACE(Ymd(step.expected));
        parent.log.Clear();
        ClickMonthArrow(step.uHit);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"EN_CHANGE", "DTN_DATETIMECHANGE " + Ymd(step.expected)}));
        EXPECT_EQ(Text(), ShortDate(step.expected));
        EXPECT_EQ(Popup(), hPopup);
        EXPECT_EQ(GetCapture(), MonthCal());
        // The calendar is clicked, yet the keyboard stays with the edit child.
        EXPECT_EQ(GetFocus(), Edit());
        EXPECT_EQ(GetActiveWindow(), parent.m_hWnd);
    }
}

// Each change of the text that is a date within the range moves the
// calendar's selection; the parent hears the change once, and nothing comes
// back from the calendar. Escape still restores the text saved at drop-down.
TEST_F(CalendarPopup, TheOpenCalendarFollowsTheTextWithinTheRange)
{
    CreateControl();
    SYSTEMTIME range[2] = {MakeSystemTime(2020, 1, 1), MakeSystemTime(2035, 12, 31)};
    control.SendMessage(DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
    SetWindowTextA(Edit(), "3/14/2027");
    PressKey(VK_F4);
    ASSERT_NE(Popup(), nullptr);
    ASSERT_EQ(GetFocus(), Edit());

    const auto pasteOverAll = [this](const char* pszText) {
        return [this, pszText] {
            PutOnClipboard(pszText);
            SendMessageA(Edit(), EM_SETSEL, 0, -1);
            PressKey('V', VK_CONTROL);
        };
    };
    const struct {
        const char* name;
        std::function<void()> act;
        const char* text;
        const char* selection;
        const char* heardDate;
    } steps[] = {
        {"a date pasted", pasteOverAll("5/6/2030"), "5/6/2030", "2030-05-06", "2030-05-06"},
        {"the year stepped up", [] { PressKey(VK_UP); }, "5/6/2031", "2031-05-06", "2031-05-06"},
        {"the day typed over", [this] {
             SendMessageA(Edit(), EM_SETSEL, 2, 3);
             TypeText("9");
         }, "5/9/2031", "2031-05-09", "2031-05-09"},
        {"after the upper limit", pasteOverAll("5/6/2040"), "5/6/2040", "2031-05-09", "2040-05-06"},
        {"before the lower limit", pasteOverAll("1/2/2019"), "1/2/2019", "2031-05-09", "2019-01-02"},
        {"no date", pasteOverAll("5/6/2031x"), "5/6/2031x", "2031-05-09", "0000-00-00"},
        {"a date again by Delete", [this] {
             SendMessageA(Edit(), EM_SETSEL, 8, 8);
             PressKey(VK_DELETE);
         }, "5/6/2031", "2031-05-06", "2031-05-06"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        parent.log.Clear();
        step.act();
        EXPECT_EQ(Text(), step.text);
        EXPECT_EQ(Ymd(CalendarSelection()), step.selection);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"EN_CHANGE", std::string("DTN_DATETIMECHANGE ") + step.heardDate}));
        ASSERT_NE(Popup(), nullptr);
    }

    EXPECT_FALSE(SaveScreenshot(std::string("calendar_popup_") + kLook + "_following").empty());

    PressKey(VK_ESCAPE);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Text(), "3/14/2027");
}

// ---------------------------------------------------------------------------
// Opening

TEST_F(CalendarPopup, TheFirstSelectionIsTheTextsDateOrTodayWithinTheRange)
{
    const SYSTEMTIME today = Today();
    const SYSTEMTIME past = MakeSystemTime(2001, 5, 6);
    const SYSTEMTIME future = MakeSystemTime(today.wYear + 3, 2, 1);
    const struct {
        const char* name;
        const char* text;
        DWORD dwRange;
        SYSTEMTIME range[2];
        SYSTEMTIME expected;
    } cases[] = {
        {"the text's date", "3/14/2027", 0, {}, MakeSystemTime(2027, 3, 14)},
        {"no text: today", "", 0, {}, today},
        {"no date in the text: today", "not a date", 0, {}, today},
        {"before the lower limit", "3/14/2027", GDTR_MIN, {MakeSystemTime(2027, 4, 1), {}}, MakeSystemTime(2027, 4, 1)},
        {"after the upper limit", "3/14/2027", GDTR_MAX, {{}, MakeSystemTime(2027, 2, 1)}, MakeSystemTime(2027, 2, 1)},
        {"inside the range", "3/14/2027", GDTR_MIN | GDTR_MAX, {MakeSystemTime(2027, 1, 1), MakeSystemTime(2027, 12, 31)},
         MakeSystemTime(2027, 3, 14)},
        {"no text, upper limit in the past", "", GDTR_MAX, {{}, past}, past},
        {"no text, lower limit in the future", "", GDTR_MIN, {future, {}}, future},
    };
    CreateControl();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SYSTEMTIME range[2] = {c.range[0], c.range[1]};
        control.SendMessage(DTM_SETRANGE, c.dwRange, reinterpret_cast<LPARAM>(range));
        SetWindowTextA(Edit(), c.text);
        PressKey(VK_F4);
        ASSERT_NE(MonthCal(), nullptr);
        EXPECT_EQ(Ymd(CalendarSelection()), Ymd(c.expected));

        SYSTEMTIME limits[2] = {};
        const auto flags = static_cast<DWORD>(
            SendMessageA(MonthCal(), MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)));
        EXPECT_EQ(flags, c.dwRange);
        if (c.dwRange & GDTR_MIN) {
            EXPECT_EQ(Ymd(limits[0]), Ymd(c.range[0]));
        }
        if (c.dwRange & GDTR_MAX) {
            EXPECT_EQ(Ymd(limits[1]), Ymd(c.range[1]));
        }
        PressKey(VK_ESCAPE);
        ASSERT_EQ(Popup(), nullptr);
    }
}

// What the placement rule reads, measured on the real windows, all in screen
// coordinates: the control's window and client rectangles, the edit child's
// client rectangle, the work area, and the popup's size (the calendar's
// minimum size plus the popup's border).
struct PlacementInputs {
    RECT window;
    RECT client;
    RECT edit;
    RECT workArea;
    RECT minimum; // the calendar's minimum rectangle
    int width;
    int height;
};

PlacementInputs MeasurePlacementInputs(const CalendarPopup& t)
{
    PlacementInputs in = {};
    GetWindowRect(t.control.m_hWnd, &in.window);
    GetClientRect(t.control.m_hWnd, &in.client);
    MapWindowPoints(t.control.m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&in.client), 2);
    GetClientRect(t.Edit(), &in.edit);
    MapWindowPoints(t.Edit(), nullptr, reinterpret_cast<LPPOINT>(&in.edit), 2);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &in.workArea, 0);
    SendMessageA(t.MonthCal(), MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&in.minimum));
    RECT outer = in.minimum;
    AdjustWindowRectEx(&outer, WS_BORDER, FALSE, 0);
    in.width = outer.right - outer.left;
    in.height = outer.bottom - outer.top;
    return in;
}

// The popup is where expected, and its calendar fills its client area.
void ExpectPopupAt(const CalendarPopup& t, const PlacementInputs& in, const RECT& expected)
{
    RECT popup = {};
    GetWindowRect(t.Popup(), &popup);
    EXPECT_EQ(popup, expected);

    RECT calendar = {};
    GetWindowRect(t.MonthCal(), &calendar);
    MapWindowPoints(nullptr, t.Popup(), reinterpret_cast<LPPOINT>(&calendar), 2);
    EXPECT_EQ(calendar, in.minimum) << "the calendar fills the popup's client area";
}

// What the screen shows, not only what the window manager believes: the
// calendar's title band in its title colour.
void ExpectOnTheScreen(const CalendarPopup& t)
{
    const auto title = t.FindInCalendar([](const MCHITTESTINFO& ht) { return ht.uHit == MCHT_TITLE; });
    ASSERT_TRUE(title.has_value());
    POINT pt = *title;
    ClientToScreen(t.MonthCal(), &pt);
    const HDC hDC = GetDC(nullptr);
    const COLORREF onScreen = GetPixel(hDC, pt.x, pt.y);
    ReleaseDC(nullptr, hDC);
    EXPECT_EQ(onScreen, static_cast<COLORREF>(SendMessageA(t.MonthCal(), MCM_GETCOLOR, MCSC_TITLEBK, 0)))
        << "the popup is not on the screen";
}

TEST_F(CalendarPopup, OpensAsATopmostOwnedWindowBelowTheControl)
{
    CreateControl();
    SetWindowTextA(Edit(), "3/14/2027");
    Open();

    // Right under the client area, from the edit child's left edge; room
    // enough below and to the left, so nothing moves it.
    const PlacementInputs in = MeasurePlacementInputs(*this);
    ASSERT_LE(in.client.bottom + in.height, in.workArea.bottom);
    ASSERT_GE(in.edit.left, in.workArea.left);
    ExpectPopupAt(*this, in,
                  {in.edit.left, in.client.bottom, in.edit.left + in.width, in.client.bottom + in.height});

    // A window of the desktop owned by the control's top-level window:
    // neither clipped to the control nor ever the active window.
    EXPECT_EQ(GetAncestor(Popup(), GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(GetWindow(Popup(), GW_OWNER), parent.m_hWnd);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(Popup(), GWL_STYLE)),
              static_cast<DWORD>(WS_POPUP | WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_VISIBLE));
    EXPECT_TRUE(GetWindowLongA(Popup(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetActiveWindow(), parent.m_hWnd);
    EXPECT_EQ(GetFocus(), Edit());
    EXPECT_EQ(GetDlgCtrlID(MonthCal()), static_cast<int>(CTempicor::kMonthCalId));
    EXPECT_EQ(GetCapture(), MonthCal());
    EXPECT_EQ(control.SendMessage(DTM_GETMONTHCAL), reinterpret_cast<LRESULT>(MonthCal()));
    ExpectOnTheScreen(*this);
    EXPECT_FALSE(SaveScreenshot(std::string("calendar_popup_") + kLook + "_below").empty());
}

TEST_F(CalendarPopup, RightAlignedLinesUpWithTheEditChildsRightEdge)
{
    // Far enough right that the popup need not be pushed back on screen.
    CreateControl(DTS_RIGHTALIGN, {250, 10, 374, 32});
    Open();
    // Right under the client area, ending at the edit child's right edge.
    const PlacementInputs in = MeasurePlacementInputs(*this);
    ASSERT_LE(in.client.bottom + in.height, in.workArea.bottom);
    ASSERT_GE(in.edit.right - in.width, in.workArea.left);
    ExpectPopupAt(*this, in,
                  {in.edit.right - in.width, in.client.bottom, in.edit.right, in.client.bottom + in.height});
}

// In a mirrored dialog the button is on the left, and the popup lines up
// with the edit child's leading edge, its right one; right-aligned, with its
// trailing edge, the left one.
TEST(MirroredCalendarPopup, LinesUpWithTheLeadingEdgeOrRightAlignedTheTrailingOne)
{
    FontDialog dialog(8, L"MS Shell Dlg", 200, 60, WS_EX_LAYOUTRTL);
    SetWindowPos(dialog.wnd, nullptr, 350, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    for (const bool bRightAlign : {false, true}) {
        SCOPED_TRACE(bRightAlign ? "right-aligned" : "leading edge");
        CTempicor control;
        ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP | (bRightAlign ? DTS_RIGHTALIGN : 0),
                                   dialog.MapRect(40, 10, 100, 14), &dialog.wnd, kId));
        PumpUntilIdle();
        ASSERT_TRUE(control.GetExStyle() & WS_EX_LAYOUTRTL);
        const HWND hWndEdit = control.GetEditCtrl()->m_hWnd;
        const HWND hWndButton = control.GetButton()->m_hWnd;
        RECT edit = {};
        RECT button = {};
        GetWindowRect(hWndEdit, &edit);
        GetWindowRect(hWndButton, &button);
        EXPECT_LE(button.right, edit.left) << "the button leads on the left";

        control.SetFocus();
        RECT buttonClient = {};
        GetClientRect(hWndButton, &buttonClient);
        ClickAt(hWndButton, buttonClient.right / 2, buttonClient.bottom / 2);
        const HWND hWndMonthCal = reinterpret_cast<HWND>(control.SendMessage(DTM_GETMONTHCAL));
        ASSERT_NE(hWndMonthCal, nullptr);
        RECT popup = {};
        GetWindowRect(GetParent(hWndMonthCal), &popup);
        RECT editClient = {};
        GetClientRect(hWndEdit, &editClient);
        MapWindowPoints(hWndEdit, nullptr, reinterpret_cast<LPPOINT>(&editClient), 2);
        if (editClient.left > editClient.right)
            std::swap(editClient.left, editClient.right);
        RECT client = {};
        GetClientRect(control, &client);
        MapWindowPoints(control, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
        EXPECT_EQ(popup.top, client.bottom);
        if (bRightAlign)
            EXPECT_EQ(popup.left, editClient.left) << "popup " << popup << " edit " << editClient;
        else
            EXPECT_EQ(popup.right, editClient.right) << "popup " << popup << " edit " << editClient;
        EXPECT_FALSE(SaveScreenshot(std::string("calendar_popup_") + kLook + "_mirrored" +
                                    (bRightAlign ? "_right_aligned" : ""))
                         .empty());
        // The calendar is mirrored as the dialog is, and a day picked in it
        // is the day clicked.
        EXPECT_TRUE(GetWindowLongA(hWndMonthCal, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
        const auto day = FindCalendarDay(hWndMonthCal, 10);
        ASSERT_TRUE(day.has_value());
        POINT pt = day->pt;
        MapWindowPoints(hWndMonthCal, dialog.wnd, &pt, 1);
        ClickAt(dialog.wnd, pt.x, pt.y);
        EXPECT_EQ(control.SendMessage(DTM_GETMONTHCAL), 0);
        SYSTEMTIME picked = {};
        control.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&picked));
        EXPECT_EQ(picked.wDay, 10);
    }
}

TEST_F(CalendarPopup, FlipsAboveTheControlNearTheBottomOfTheWorkArea)
{
    RECT workArea = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    RECT frame = {};
    GetWindowRect(parent.m_hWnd, &frame);
    // The control ends some 60 pixels above the work area's bottom.
    SetWindowPos(parent.m_hWnd, nullptr, 300, workArea.bottom - (frame.bottom - frame.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    RECT client = {};
    GetClientRect(parent.m_hWnd, &client);
    CreateControl(0, {10, client.bottom - 82, 134, client.bottom - 60});
    SetWindowTextA(Edit(), "3/14/2027");
    Open();

    // No room below: moved up by the control's height and its own, so that
    // it ends above the control's window.
    const PlacementInputs in = MeasurePlacementInputs(*this);
    ASSERT_GT(in.client.bottom + in.height, in.workArea.bottom);
    const int top = in.client.bottom - (in.window.bottom - in.window.top) - in.height;
    ExpectPopupAt(*this, in, {in.edit.left, top, in.edit.left + in.width, top + in.height});
    RECT popup = {};
    GetWindowRect(Popup(), &popup);
    EXPECT_LE(popup.bottom, in.window.top) << "ends above the control";
    ExpectOnTheScreen(*this);
    EXPECT_FALSE(SaveScreenshot(std::string("calendar_popup_") + kLook + "_above").empty());
}

// ---------------------------------------------------------------------------
// The state machine

TEST_F(CalendarPopup, EveryDropDownHasExactlyOneCloseUp)
{
    CreateControl();
    SetWindowTextA(Edit(), "3/14/2027");
    std::mt19937 random(20081213);
    const std::function<void()> actions[] = {
        [&] { ClickButton(); },
        [] { PressKey(VK_F4); },
        [] { PressKey(VK_DOWN, VK_MENU); },
        [&] { control.SendMessage(DTM_CLOSEMONTHCAL); },
        [] { PressKey(VK_RETURN); },
        [] { PressKey(VK_ESCAPE); },
        [&] { control.SendMessage(WM_CANCELMODE); },
        [&] { ClickAt(parent.m_hWnd, 300, 250); },
        [&] { ClickAt(Edit(), 5, 5); },
        [&] {
            if (Popup() != nullptr)
                ClickDay(10);
        },
        [&] {
            if (Popup() != nullptr)
                ClickMonthArrow(MCHT_TITLEBTNNEXT);
        },
        [&] {
            control.PostMessage(UWM_CLOSECALENDAR, random() % 2, 0);
            PumpUntilIdle();
        },
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(actions) - 1);
    for (int i = 0; i < 150; ++i) {
        actions[pick(random)]();
        // Strictly alternating, starting with a drop-down, and in step with
        // the popup itself.
        bool bOpen = false;
        for (const std::string& name : Heard()) {
            if (name == "DTN_DROPDOWN") {
                ASSERT_FALSE(bOpen) << "step " << i << ": a drop-down while open";
                bOpen = true;
            } else if (name == "DTN_CLOSEUP") {
                ASSERT_TRUE(bOpen) << "step " << i << ": a close-up while closed";
                bOpen = false;
            }
        }
        ASSERT_EQ(bOpen, Popup() != nullptr) << "step " << i;
    }
    EXPECT_GE(CountOf(Heard(), "DTN_DROPDOWN"), 10) << "the run opened the popup often";
}

TEST_F(CalendarPopup, AClosingMessageThatComesTooLateChangesNothing)
{
    CreateControl();
    SetWindowTextA(Edit(), "3/14/2027");
    Open();
    ClickMonthArrow(MCHT_TITLEBTNNEXT);
    const std::string shown = Text();
    parent.log.Clear();

    // A cancel posted (as the loss of activation posts it), then the popup
    // closed another way before the posted message comes.
    control.PostMessage(UWM_CLOSECALENDAR, 1, 0);
    control.SendMessage(WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(Button()));
    PumpUntilIdle();

    EXPECT_EQ(Heard(), (std::vector<std::string>{"DTN_CLOSEUP"}));
    EXPECT_EQ(Text(), shown) << "the saved text was not restored";
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(control.SendMessage(UWM_CLOSECALENDAR, 1, 0), FALSE);
    control.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DTN_CLOSEUP"}));
}

// Alt+Down and Alt+Up do what F4 does, as in the standard picker: each
// opens a closed popup and closes an open one, keeping the text.
TEST_F(CalendarPopup, AltDownAndAltUpToggleItFromTheEditChildAndTheButton)
{
    CreateControl();
    SetWindowTextA(Edit(), "3/14/2027");
    const struct {
        const char* name;
        bool bOnButton;
        WORD vk;
    } cases[] = {
        {"Alt+Down in the edit child", false, VK_DOWN},
        {"Alt+Up in the edit child", false, VK_UP},
        {"Alt+Down on the button", true, VK_DOWN},
        {"Alt+Up on the button", true, VK_UP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetFocus(c.bOnButton ? Button() : Edit());
        PumpUntilIdle();
        parent.log.Clear();

        PressKey(c.vk, VK_MENU);
        ASSERT_NE(MonthCal(), nullptr);
        EXPECT_EQ(Ymd(CalendarSelection()), "2027-03-14");
        EXPECT_EQ(Heard(), (std::vector<std::string>{"DTN_DROPDOWN"}));

        PressKey(c.vk, VK_MENU);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"DTN_DROPDOWN", "DTN_CLOSEUP"}));
        EXPECT_EQ(Text(), "3/14/2027");
    }
}

TEST_F(CalendarPopup, AltDownInReadOnlyModeOpensItFromTheButton)
{
    CreateControl();
    control.SetReadOnly(TRUE);
    control.SetFocus();
    PumpUntilIdle();
    ASSERT_EQ(GetFocus(), Button());
    parent.log.Clear();
    PressKey(VK_DOWN, VK_MENU);
    ASSERT_NE(Popup(), nullptr);
    PressKey(VK_DOWN, VK_MENU);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DTN_DROPDOWN", "DTN_CLOSEUP"}));
}

TEST_F(CalendarPopup, CloseMonthCalWithNothingOpenDoesNothing)
{
    CreateControl();
    EXPECT_EQ(control.SendMessage(DTM_CLOSEMONTHCAL), 0);
    PumpUntilIdle();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(Heard().empty());
}

// A parent that closes the calendar as soon as the month is scrolled: the
// popup goes away inside the month calendar's own handling of the click.
TEST_F(CalendarPopup, CloseMonthCalFromInsideASelectionChangeClosesCleanly)
{
    CreateControl();
    SetWindowTextA(Edit(), "3/14/2027");
    Open();
    const HWND hPopup = Popup();
    const HWND hMonthCal = MonthCal();
    parent.onNotify = [this](NMHDR* pHdr, LRESULT*) {
        if (pHdr->code == static_cast<UINT>(DTN_DATETIMECHANGE))
            control.SendMessage(DTM_CLOSEMONTHCAL);
        return FALSE;
    };
    CheckFreedBlocks();
    const long writesBefore = g_nWritesAfterFree;
    parent.log.Clear();

    ClickMonthArrow(MCHT_TITLEBTNNEXT);

    parent.onNotify = nullptr;
    EXPECT_EQ(Heard(), (std::vector<std::string>{"EN_CHANGE", "DTN_DATETIMECHANGE 2027-04-14",
                                                 "DTN_CLOSEUP"}));
    ExpectClosed(hPopup, hMonthCal);
    EXPECT_EQ(Text(), "4/14/2027");
    CheckFreedBlocks();
    EXPECT_EQ(g_nWritesAfterFree, writesBefore);
}

TEST_F(CalendarPopup, CommandsOtherThanAClickOfTheButtonDoNotToggle)
{
    CreateControl();
    control.SendMessage(WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_DOUBLECLICKED),
                        reinterpret_cast<LPARAM>(Button()));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(Heard().empty());
}

// ---------------------------------------------------------------------------
// The month calendar's capture rules

// Mouse input at a screen point, queued without waiting for it to be handled.
void QueueMouse(POINT ptScreen, std::initializer_list<DWORD> buttonFlags)
{
    std::vector<INPUT> inputs;
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(ptScreen.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    move.mi.dy = MulDiv(ptScreen.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(move);
    for (DWORD flags : buttonFlags) {
        INPUT button = {};
        button.type = INPUT_MOUSE;
        button.mi.dwFlags = flags;
        inputs.push_back(button);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST_F(CalendarPopup, APressThatEndsTheCalendarsMenuIsNoOutsidePress)
{
    CreateControl();
    SetWindowTextA(Edit(), "3/14/2027");
    Open();
    const auto inside = FindInCalendar([](const MCHITTESTINFO& ht) { return ht.uHit == MCHT_CALENDARDATE; });
    ASSERT_TRUE(inside.has_value());
    POINT ptInside = *inside;
    ClientToScreen(MonthCal(), &ptInside);
    POINT ptOutside = {300, 250};
    ClientToScreen(parent.m_hWnd, &ptOutside);

    // A right click on the calendar opens its menu; the left button goes
    // down outside while the menu is up, which ends the menu and comes to
    // the calendar once the menu has closed, with the button still held.
    QueueMouse(ptInside, {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
    QueueMouse(ptOutside, {MOUSEEVENTF_LEFTDOWN});
    PumpUntilIdle();
    ASSERT_NE(Popup(), nullptr) << "that press went straight to the calendar";
    QueueMouse(ptOutside, {MOUSEEVENTF_LEFTUP});
    PumpUntilIdle();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(control.GetCalendarWnd()->GetMonthCal()->GetSkipMsg(), 0u);
    EXPECT_EQ(GetCapture(), MonthCal());

    // The next press follows the rules again.
    ClickAt(parent.m_hWnd, 300, 250);
    EXPECT_EQ(Popup(), nullptr);

    // A menu ended from the keyboard leaves no press to skip.
    PressKey(VK_F4);
    ASSERT_NE(Popup(), nullptr);
    QueueMouse(ptInside, {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
    PressKey(VK_ESCAPE);
    ASSERT_NE(Popup(), nullptr) << "Escape went to the menu";
    EXPECT_EQ(control.GetCalendarWnd()->GetMonthCal()->GetSkipMsg(), 0u);
    EXPECT_EQ(GetCapture(), MonthCal());
    ClickAt(parent.m_hWnd, 300, 250);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(CalendarPopup, TheMiddleButtonHeldAsAMenuClosesIsSkippedToo)
{
    CreateControl();
    Open();
    POINT ptOutside = {300, 250};
    ClientToScreen(parent.m_hWnd, &ptOutside);
    QueueMouse(ptOutside, {MOUSEEVENTF_MIDDLEDOWN});
    ReleaseCapture(); // a menu had it
    SendMessageA(MonthCal(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(GetCapture(), MonthCal());
    EXPECT_EQ(control.GetCalendarWnd()->GetMonthCal()->GetSkipMsg(), static_cast<UINT>(WM_MBUTTONDOWN));
    QueueMouse(ptOutside, {MOUSEEVENTF_MIDDLEUP});
    PumpUntilIdle();
    ASSERT_NE(Popup(), nullptr);
    PressMouseAt(ptOutside, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(CalendarPopup, TheCalendarTakesTheCaptureBack)
{
    CreateControl();
    Open();
    const HWND hMonthCal = MonthCal();
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
    } retakers[] = {
        {"a button released", WM_LBUTTONUP, 0},
        {"a child of the calendar destroyed", WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 0)},
    };
    for (const auto& r : retakers) {
        SCOPED_TRACE(r.name);
        ReleaseCapture();
        SendMessageA(hMonthCal, r.message, r.wParam, 0);
        EXPECT_EQ(GetCapture(), hMonthCal);
    }
    ReleaseCapture();
    SendMessageA(hMonthCal, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 0), 0);
    EXPECT_EQ(GetCapture(), nullptr) << "only a child's destruction counts";
}

// ---------------------------------------------------------------------------
// Destruction while open, and leaks

TEST_F(CalendarPopup, DestroyingTheControlsWindowWhileOpenTakesThePopupAlong)
{
    CreateControl();
    Open();
    const HWND hPopup = Popup();
    const HWND hMonthCal = MonthCal();
    parent.log.Clear();

    control.DestroyWindow();
    PumpUntilIdle();

    EXPECT_EQ(control.GetCalendarWnd(), nullptr);
    EXPECT_FALSE(IsWindow(hPopup)) << "the popup's owner is the top-level window, not the control";
    EXPECT_FALSE(IsWindow(hMonthCal));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Heard().empty());
}

TEST(CalendarPopupLifetime, DeletingTheControlWhileOpenLeavesNothing)
{
    RecordingParent parent;
    std::vector<std::string> heard;
    const auto openAndDelete = [&] {
        auto* pControl = new CTempicor;
        ASSERT_TRUE(pControl->Create(WS_VISIBLE, kControlRect, &parent, kId));
        PumpUntilIdle();
        pControl->SendMessage(WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                              reinterpret_cast<LPARAM>(pControl->GetButton()->m_hWnd));
        ASSERT_NE(pControl->GetCalendarWnd(), nullptr);
        const HWND hControl = pControl->m_hWnd;
        const HWND hPopup = pControl->GetCalendarWnd()->m_hWnd;
        parent.log.Clear();

        delete pControl;
        PumpUntilIdle();

        EXPECT_FALSE(IsWindow(hPopup));
        EXPECT_EQ(GetCapture(), nullptr);
        heard = DropDownTraffic(parent.log, hControl);
        parent.log.Clear();
    };
    // Once for the program's own first-use allocations, then measured.
    openAndDelete();
    PumpUntilIdle();
    const int windowsBefore = CountThreadWindows();
    const long allocationsBefore = g_nLiveAllocations;
    openAndDelete();
    EXPECT_TRUE(heard.empty()) << "no notification";
    EXPECT_EQ(CountThreadWindows(), windowsBefore);
    EXPECT_EQ(g_nLiveAllocations, allocationsBefore);
}

TEST_F(CalendarPopup, AThousandOpeningsLeaveNoWindowFontOrObjectBehind)
{
    CreateControl();
    const HFONT hCalendarFont =
        CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    control.SendMessage(DTM_SETMCFONT, reinterpret_cast<WPARAM>(hCalendarFont), TRUE);
    const auto hButtonFont = reinterpret_cast<HFONT>(SendMessageA(Button(), WM_GETFONT, 0, 0));
    const auto toggle = [&] {
        control.SendMessage(WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                            reinterpret_cast<LPARAM>(Button()));
    };
    toggle();
    toggle();
    PumpUntilIdle();
    parent.log.Clear();
    const int windowsBefore = CountThreadWindows();
    const long allocationsBefore = g_nLiveAllocations;

    int calendarsWithTheFont = 0;
    for (int i = 0; i < 1000; ++i) {
        toggle();
        calendarsWithTheFont +=
            reinterpret_cast<HFONT>(SendMessageA(MonthCal(), WM_GETFONT, 0, 0)) == hCalendarFont;
        toggle();
        if (i % 100 == 99)
            PumpUntilIdle();
    }
    PumpUntilIdle();

    EXPECT_EQ(calendarsWithTheFont, 1000);
    EXPECT_EQ(CountThreadWindows(), windowsBefore);
    EXPECT_EQ(g_nLiveAllocations, allocationsBefore);
    EXPECT_EQ(CountOf(Heard(), "DTN_DROPDOWN"), 1000);
    EXPECT_EQ(CountOf(Heard(), "DTN_CLOSEUP"), 1000);
    // The calendar's font belongs to the host, the button's to the control.
    EXPECT_EQ(GetObjectType(hCalendarFont), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(Button(), WM_GETFONT, 0, 0)), hButtonFont);
    EXPECT_EQ(GetObjectType(hButtonFont), static_cast<DWORD>(OBJ_FONT));
    control.DestroyWindow();
    DeleteObject(hCalendarFont);
}

// ---------------------------------------------------------------------------
// The picker messages that reach the open calendar

TEST_F(CalendarPopup, MonthCalendarMessagesReachTheOpenCalendarAndTheStoredSettings)
{
    CreateControl();
    const HFONT hFont =
        CreateFontA(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    const COLORREF red = RGB(200, 0, 0);
    const COLORREF blue = RGB(0, 0, 200);
    const COLORREF green = RGB(0, 150, 0);
    const auto calendarColor = [this](int index) {
        return static_cast<COLORREF>(SendMessageA(MonthCal(), MCM_GETCOLOR, index, 0));
    };

    PressKey(VK_F4);
    ASSERT_NE(MonthCal(), nullptr);
    // The stored colours were handed over; "keep" entries were not.
    EXPECT_EQ(calendarColor(MCSC_TEXT), GetSysColor(COLOR_BTNTEXT));
    const COLORREF calendarsMonthBk = calendarColor(MCSC_MONTHBK);
    EXPECT_NE(calendarsMonthBk, CLR_INVALID);

    // DTM_SETMCCOLOR answers with the calendar's previous colour.
    EXPECT_EQ(static_cast<COLORREF>(control.SendMessage(DTM_SETMCCOLOR, MCSC_TEXT, red)),
              GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(static_cast<COLORREF>(control.SendMessage(DTM_SETMCCOLOR, MCSC_MONTHBK, blue)),
              calendarsMonthBk)
        << "the calendar's own colour, not the stored 'keep'";
    EXPECT_EQ(calendarColor(MCSC_TEXT), red);
    EXPECT_EQ(calendarColor(MCSC_MONTHBK), blue);
    // DTM_GETMCCOLOR asks the calendar.
    SendMessageA(MonthCal(), MCM_SETCOLOR, MCSC_TITLEBK, green);
    EXPECT_EQ(static_cast<COLORREF>(control.SendMessage(DTM_GETMCCOLOR, MCSC_TITLEBK)), green);

    control.SendMessage(DTM_SETMCFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(MonthCal(), WM_GETFONT, 0, 0)), hFont);
    EXPECT_EQ(reinterpret_cast<HFONT>(control.SendMessage(DTM_GETMCFONT)), hFont);

    SYSTEMTIME range[2] = {MakeSystemTime(2027, 1, 1), MakeSystemTime(2027, 12, 31)};
    control.SendMessage(DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
    SYSTEMTIME limits[2] = {};
    EXPECT_EQ(SendMessageA(MonthCal(), MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)),
              GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(Ymd(limits[0]), "2027-01-01");
    EXPECT_EQ(Ymd(limits[1]), "2027-12-31");
    // No array clears the open calendar's range too, flags or not (the
    // calendar itself would read through the null pointer).
    control.SendMessage(DTM_SETRANGE, GDTR_MIN | GDTR_MAX, 0);
    EXPECT_EQ(SendMessageA(MonthCal(), MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)), 0);
    control.SendMessage(DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));

    PressKey(VK_ESCAPE);
    ASSERT_EQ(Popup(), nullptr);
    EXPECT_EQ(control.SendMessage(DTM_GETMONTHCAL), 0);
    // The stored table followed the messages, not the calendar's own changes.
    EXPECT_EQ(static_cast<COLORREF>(control.SendMessage(DTM_GETMCCOLOR, MCSC_TEXT)), red);
    EXPECT_EQ(static_cast<COLORREF>(control.SendMessage(DTM_GETMCCOLOR, MCSC_MONTHBK)), blue);
    EXPECT_EQ(static_cast<COLORREF>(control.SendMessage(DTM_GETMCCOLOR, MCSC_TITLEBK)),
              GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(reinterpret_cast<HFONT>(control.SendMessage(DTM_GETMCFONT)), hFont);

    // The next calendar starts with all of it.
    PressKey(VK_F4);
    ASSERT_NE(MonthCal(), nullptr);
    EXPECT_EQ(calendarColor(MCSC_TEXT), red);
    EXPECT_EQ(calendarColor(MCSC_MONTHBK), blue);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(MonthCal(), WM_GETFONT, 0, 0)), hFont);
    EXPECT_EQ(SendMessageA(MonthCal(), MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)),
              GDTR_MIN | GDTR_MAX);
    PressKey(VK_ESCAPE);
    control.DestroyWindow();
    DeleteObject(hFont);
}

// ---------------------------------------------------------------------------
// The look chosen at creation decides whose calendar drives the date

#ifndef TEMPICOR_THEMED_BEFORE_VISTA
// A visual style reported only after creation, here on a system that would
// give the picker's own drop-down, leaves the control's own popup in charge.
TEST_F(CalendarPopup, ALookThatChangesLaterLeavesTheOwnCalendarInCharge)
{
    if (!IsVistaOrLater())
        GTEST_SKIP() << "needs a system that reports Vista or later";
    CreateControl();
    SetWindowTextA(Edit(), "3/14/2027");
    Open();
    parent.log.Clear();
    ScopedThemed themed(1);
    const SYSTEMTIME picked = ClickDay(20);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"EN_CHANGE", "DTN_DATETIMECHANGE " + Ymd(picked),
                                                 "EN_CHANGE", "DTN_DATETIMECHANGE " + Ymd(picked),
                                                 "DTN_CLOSEUP"}));
    EXPECT_EQ(Popup(), nullptr);
}

TEST(NativeDropDown, ThePickersOwnCalendarBringsNoDateChangeOfTheControlsOwn)
{
    if (!IsVistaOrLater())
        GTEST_SKIP() << "needs a system that reports Vista or later";
    ScopedThemed themed(1);
    RecordingParent parent;
    CTempicor control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, kControlRect, &parent, kId));
    PumpUntilIdle();
    ASSERT_EQ(control.GetButton(), nullptr) << "native drop-down mode";
    control.SetFocus();
    PumpUntilIdle();

    PressPickersOwnButton(control.m_hWnd);
    const auto hMonthCal = reinterpret_cast<HWND>(control.SendMessage(DTM_GETMONTHCAL));
    ASSERT_NE(hMonthCal, nullptr) << "the picker's calendar dropped down";
    EXPECT_EQ(control.GetCalendarWnd(), nullptr);
    parent.log.Clear();

    const auto day15 = FindCalendarDay(hMonthCal, 15);
    ASSERT_TRUE(day15.has_value());
    const SYSTEMTIME picked = MakeSystemTime(day15->st.wYear, day15->st.wMonth, day15->st.wDay);
    ClickAt(hMonthCal, day15->pt.x, day15->pt.y);

    // The text follows each selection; the one date change and the close-up
    // are the picker's own.
    EXPECT_EQ(DropDownTraffic(parent.log, control.m_hWnd),
              (std::vector<std::string>{"EN_CHANGE", "EN_CHANGE", "DTN_DATETIMECHANGE " + Ymd(picked),
                                        "DTN_CLOSEUP"}));
    EXPECT_EQ(TextOf(control.GetEditCtrl()->m_hWnd), ShortDate(picked));
}

// In native drop-down mode the calendar that is open is the picker class's
// own, so the message is the picker class's: the control answers and acts
// as a plain picker does (Wine's picker ignores it and stays open).
TEST(NativeDropDown, CloseMonthCalIsLeftToThePickerClass)
{
    if (!IsVistaOrLater())
        GTEST_SKIP() << "needs a system that reports Vista or later";
    ScopedThemed themed(1);
    RecordingParent parent;
    CDateTimeCtrl picker;
    CTempicor control;
    constexpr UINT kPickerId = 1001;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | WS_TABSTOP, {10, 50, 134, 72}, &parent, kPickerId));
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, kControlRect, &parent, kId));
    PumpUntilIdle();
    ASSERT_EQ(control.GetButton(), nullptr) << "native drop-down mode";

    struct Outcome {
        LRESULT answer;
        bool bStillOpen;
        int nCloseUps;
        bool operator==(const Outcome&) const = default;
    };
    const auto closeMonthCal = [&](CWnd& wnd) {
        PressPickersOwnButton(wnd.m_hWnd);
        const auto hMonthCal = reinterpret_cast<HWND>(wnd.SendMessage(DTM_GETMONTHCAL));
        EXPECT_TRUE(hMonthCal != nullptr && IsWindowVisible(hMonthCal)) << "dropped down";
        parent.log.Clear();
        Outcome outcome = {};
        outcome.answer = wnd.SendMessage(DTM_CLOSEMONTHCAL);
        PumpUntilIdle();
        outcome.bStillOpen = hMonthCal != nullptr && IsWindowVisible(hMonthCal);
        for (const Notification& n : parent.log.Entries())
            outcome.nCloseUps += n.message == WM_NOTIFY && n.code == static_cast<int>(DTN_CLOSEUP);
        wnd.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        PumpUntilIdle();
        return outcome;
    };
    const Outcome fromPicker = closeMonthCal(picker);
    const Outcome fromControl = closeMonthCal(control);
    EXPECT_EQ(fromControl, fromPicker);
    EXPECT_EQ(fromControl.answer, 0);
    RecordProperty("wine_picker_stays_open", fromPicker.bStillOpen ? "yes" : "no");
}
#endif

} // namespace
