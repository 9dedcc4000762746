// Up, Down and F4 in the control's edit child, through real windows: the
// messages one step sends in order, the read-only rules, the range clamp,
// the drop-down keys in each look, and keys through the real input path.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Input.h"
#include "LookOverride.h"
#include "Pump.h"
#include "Recording.h"
#include "Tempicor.h"
#include "TempicorEditCtrl.h"

namespace {

constexpr UINT kControlId = 1000;

// Messages that the edit child, the control and the parent receive while a
// key is handled, as the thread's sent-message hook sees them. The last text
// read is the notification's own: it carries the date of the new text.
class SentMessageRecorder {
public:
    SentMessageRecorder(HWND hWndEdit, HWND hWndControl, HWND hWndParent)
        : m_hWndEdit(hWndEdit), m_hWndControl(hWndControl), m_hWndParent(hWndParent)
    {
        s_pActive = this;
        m_hHook = SetWindowsHookExA(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
    }
    ~SentMessageRecorder()
    {
        UnhookWindowsHookEx(m_hHook);
        s_pActive = nullptr;
    }
    SentMessageRecorder(const SentMessageRecorder&) = delete;
    SentMessageRecorder& operator=(const SentMessageRecorder&) = delete;

    const std::vector<std::string>& Names() const { return m_names; }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HC_ACTION && s_pActive != nullptr)
            s_pActive->Record(*reinterpret_cast<const CWPSTRUCT*>(lParam));
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    void Record(const CWPSTRUCT& msg)
    {
        if (msg.hwnd == m_hWndEdit) {
            switch (msg.message) {
            case EM_GETSEL: m_names.push_back("EM_GETSEL"); break;
            case EM_SETSEL: m_names.push_back("EM_SETSEL"); break;
            case EM_SCROLLCARET: m_names.push_back("EM_SCROLLCARET"); break;
            case EM_REPLACESEL: m_names.push_back("EM_REPLACESEL"); break;
            case WM_GETTEXT: m_names.push_back("WM_GETTEXT"); break;
            case WM_SETTEXT: m_names.push_back("WM_SETTEXT"); break;
            default: break;
            }
        } else if (msg.hwnd == m_hWndControl && msg.message == DTM_GETRANGE) {
            m_names.push_back("DTM_GETRANGE");
        } else if (msg.hwnd == m_hWndParent && msg.message == WM_COMMAND &&
                   HIWORD(msg.wParam) == EN_CHANGE) {
            m_names.push_back("EN_CHANGE");
        } else if (msg.hwnd == m_hWndParent && msg.message == WM_NOTIFY &&
                   reinterpret_cast<const NMHDR*>(msg.lParam)->code ==
                       static_cast<UINT>(DTN_DATETIMECHANGE)) {
            m_names.push_back("DTN_DATETIMECHANGE");
        }
    }

    static inline SentMessageRecorder* s_pActive = nullptr;
    HWND m_hWndEdit;
    HWND m_hWndControl;
    HWND m_hWndParent;
    HHOOK m_hHook = nullptr;
    std::vector<std::string> m_names;
};

// A control on a recording parent, in the look the test chooses before it
// is created.
class EditKeysTest : public testing::Test {
protected:
    void CreateControl()
    {
        const RECT rect = {10, 10, 160, 32};
        ASSERT_TRUE(m_control.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, &m_parent, kControlId));
        PumpUntilIdle();
        ASSERT_NE(m_control.GetEditCtrl(), nullptr);
        m_parent.log.Clear();
    }

    HWND Edit() const { return m_control.GetEditCtrl()->m_hWnd; }

    std::string EditText() const { return std::string(m_control.GetEditCtrl()->GetWindowText().View()); }

    void SetEditText(const char* text, int selStart, int selEnd)
    {
        ::SetWindowTextA(Edit(), text);
        ::SendMessageA(Edit(), EM_SETSEL, static_cast<WPARAM>(selStart), selEnd);
        m_parent.log.Clear();
    }

    std::pair<int, int> Selection() const
    {
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageA(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }

    void SendKey(UINT vk) { ::SendMessageA(Edit(), WM_KEYDOWN, vk, 1); }

    int DateChanges() const
    {
        int count = 0;
        for (const Notification& n : m_parent.log.Entries())
            count += n.message == WM_NOTIFY && n.code == static_cast<int>(DTN_DATETIMECHANGE);
        return count;
    }

    // The message posted to the control by the key, left in the queue.
    bool PeekPosted(UINT message, MSG& msg) const
    {
        return PeekMessageA(&msg, m_control.m_hWnd, message, message, PM_REMOVE) != FALSE;
    }

    RecordingParent m_parent;
    CTempicor m_control;
};

// A key-down with Alt held, as the system sends it: repeat count 1, the
// extended-key flag of the arrow keys and the Alt context code.
constexpr LPARAM kAltDownLParam = MAKELPARAM(1, KF_EXTENDED | KF_ALTDOWN | 0x50);

TEST_F(EditKeysTest, OneStepSendsItsMessagesInOrder)
{
    CreateControl();
    SetEditText("12/05/2008", 4, 4);
    {
        SentMessageRecorder recorder(Edit(), m_control.m_hWnd, m_parent.m_hWnd);
        SendKey(VK_UP);
        const std::vector<std::string> expected = {
            "EM_GETSEL",      "WM_GETTEXT",   "EM_SETSEL",          "EM_SCROLLCARET",
            "EM_REPLACESEL",  "EN_CHANGE",    "WM_GETTEXT",         "DTM_GETRANGE",
            "EM_SETSEL",      "EM_SCROLLCARET", "WM_GETTEXT",         "DTN_DATETIMECHANGE"};
        EXPECT_EQ(recorder.Names(), expected);
    }
    EXPECT_EQ(EditText(), "12/6/2008");
    EXPECT_EQ(Selection(), std::make_pair(3, 4));
}

TEST_F(EditKeysTest, ClampedStepRewritesTheTextAndRestoresTheSelection)
{
    CreateControl();
    SYSTEMTIME range[2] = {};
    range[0] = {2008, 1, 0, 1, 0, 0, 0, 0};
    ASSERT_EQ(::SendMessageA(m_control.m_hWnd, DTM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(range)), 0);
    SetEditText("1/05/2008", 5, 5);
    {
        SentMessageRecorder recorder(Edit(), m_control.m_hWnd, m_parent.m_hWnd);
        SendKey(VK_DOWN);
        const std::vector<std::string> expected = {
            "EM_GETSEL",     "WM_GETTEXT",  "EM_SETSEL",    "EM_SCROLLCARET",
            "EM_REPLACESEL", "EN_CHANGE",   "WM_GETTEXT",   "DTM_GETRANGE",
            "WM_SETTEXT",    "EN_CHANGE",   "EM_SETSEL",    "EM_SCROLLCARET",
            "WM_GETTEXT",    "DTN_DATETIMECHANGE"};
        EXPECT_EQ(recorder.Names(), expected);
    }
    EXPECT_EQ(EditText(), "1/1/2008");
    EXPECT_EQ(Selection(), std::make_pair(5, 5));
    ASSERT_EQ(DateChanges(), 1);
    const SYSTEMTIME& st = m_parent.log.Entries().back().st;
    EXPECT_EQ(st.wYear, 2008);
    EXPECT_EQ(st.wMonth, 1);
    EXPECT_EQ(st.wDay, 1);
}

TEST_F(EditKeysTest, StepToATextThatIsNoDateNotifiesTheZeroDate)
{
    CreateControl();
    SetEditText("1/31/2008", 0, 0);
    SendKey(VK_UP);
    EXPECT_EQ(EditText(), "2/31/2008");
    ASSERT_EQ(DateChanges(), 1);
    const Notification& n = m_parent.log.Entries().back();
    EXPECT_EQ(n.dwFlags, static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(n.st.wYear, 0);
    EXPECT_EQ(n.st.wMonth, 0);
}

TEST_F(EditKeysTest, FullyReadOnlyEditOnlyMovesTheCaret)
{
    CreateControl();
    SetEditText("12/05/2008", 4, 4);
    ::SendMessageA(Edit(), EM_SETREADONLY, TRUE, 0); // ES_READONLY without the read-only mode
    ASSERT_TRUE(m_control.GetEditCtrl()->GetStyle() & ES_READONLY);
    ASSERT_FALSE(m_control.GetEditCtrl()->IsReadOnly());
    m_parent.log.Clear();

    SendKey(VK_UP);
    SendKey(VK_DOWN);
    SendKey(VK_F4);
    ::SendMessageA(Edit(), WM_SYSKEYDOWN, VK_DOWN, kAltDownLParam);
    MSG msg;
    EXPECT_FALSE(PeekPosted(WM_COMMAND, msg));
    EXPECT_FALSE(PeekPosted(WM_KEYDOWN, msg));
    EXPECT_EQ(EditText(), "12/05/2008");
    EXPECT_EQ(DateChanges(), 0);
}

TEST_F(EditKeysTest, ReadOnlyModeStillSteps)
{
    CreateControl();
    SetEditText("12/05/2008", 4, 4);
    m_control.SetReadOnly(TRUE);
    ASSERT_TRUE(m_control.GetEditCtrl()->GetStyle() & ES_READONLY);
    ASSERT_TRUE(m_control.GetEditCtrl()->IsReadOnly());
    ::SendMessageA(Edit(), EM_SETSEL, 4, 4);
    m_parent.log.Clear();

    SendKey(VK_UP);
    EXPECT_EQ(EditText(), "12/6/2008");
    EXPECT_EQ(DateChanges(), 1);
}

// Texts longer than the platform edit's default limit (30,000 characters
// under Wine), as a program can set them: their fields step like any other,
// also after the edit window was re-created for a read-only flip.
TEST_F(EditKeysTest, AFieldOfAVeryLongTextSteps)
{
    CreateControl();
    const std::string padding(100000 - 10, 'x');
    const std::string text = "12/13/2008" + padding;
    const struct {
        const char* name;
        bool bReadOnlyMode;
    } cases[] = {{"the edit as created", false}, {"the edit re-created in read-only mode", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_control.SetReadOnly(c.bReadOnlyMode);
        ::SetFocus(Edit());
        PumpUntilIdle();
        SetEditText(text.c_str(), 4, 4);
        ASSERT_EQ(EditText().size(), text.size());

        PressKey(VK_UP);
        EXPECT_EQ(EditText(), "12/14/2008" + padding);
        EXPECT_EQ(Selection(), std::make_pair(3, 5));
        EXPECT_EQ(DateChanges(), 1);
    }
}

// A step the edit would refuse (a text beyond a limit a program set on the
// edit) changes nothing: no field is lost, no notification goes out.
TEST_F(EditKeysTest, AStepBeyondTheEditsLimitChangesNothing)
{
    CreateControl();
    const struct {
        const char* name;
        const char* text;
        UINT vk;
        UINT limit;
        const char* expected; // the text itself: refused
    } cases[] = {
        {"growing past the limit", "12/9/2008", VK_UP, 9, "12/9/2008"},
        {"growing up to the limit", "12/9/2008", VK_UP, 10, "12/10/2008"},
        // The edit would insert what fits: "12/1/2008".
        {"the same width while beyond the limit", "12/11/2008", VK_UP, 9, "12/11/2008"},
        {"shrinking back within the limit", "12/10/2008", VK_DOWN, 9, "12/9/2008"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SendMessageA(Edit(), EM_SETLIMITTEXT, c.limit, 0);
        SetEditText(c.text, 4, 4);

        SendKey(c.vk);
        EXPECT_EQ(EditText(), c.expected);
        const bool bRefused = std::string(c.expected) == c.text;
        if (bRefused) {
            EXPECT_TRUE(m_parent.log.Entries().empty()) << "not even EN_CHANGE";
            EXPECT_EQ(Selection(), std::make_pair(4, 4));
        } else {
            EXPECT_EQ(DateChanges(), 1);
        }
    }
}

// F4, Alt+Down and Alt+Up ask for the drop-down in every look: a click of
// the own button, posted, which opens the control's calendar; or, when the
// picker's own drop-down serves, the key itself, unchanged, re-posted to the
// picker class, whose calendar then shows as a plain picker's does for that
// key (Wine's picker opens on none of them).
TEST_F(EditKeysTest, TheDropDownKeysOpenTheCalendarInEachLook)
{
    const struct {
        const char* name;
        bool bThemed;
        bool bVista;
        bool bRepostsTheKey;
    } looks[] = {
        {"classic", false, true, false},
        {"themed before Vista", true, false, false},
        {"native drop-down", true, true, true},
    };
    const struct {
        const char* name;
        UINT message;
        WPARAM vk;
        LPARAM lParam;
    } keys[] = {
        {"F4", WM_KEYDOWN, VK_F4, 0x003E0001},
        {"Alt+Down", WM_SYSKEYDOWN, VK_DOWN, kAltDownLParam},
        {"Alt+Up", WM_SYSKEYDOWN, VK_UP, kAltDownLParam},
    };
    auto calendarOnScreen = [](HWND hWnd) {
        const auto hMonthCal = reinterpret_cast<HWND>(::SendMessageA(hWnd, DTM_GETMONTHCAL, 0, 0));
        return hMonthCal != nullptr && IsWindowVisible(hMonthCal) != FALSE;
    };
    for (const auto& look : looks) {
        for (const auto& key : keys) {
            SCOPED_TRACE(testing::Message() << look.name << ", " << key.name);
            LookOverride lookOverride(look.bThemed, look.bVista);
            CreateControl();
            SetEditText("12/05/2008", 4, 4);

            ::SendMessageA(Edit(), key.message, key.vk, key.lParam);
            MSG msg;
            bool bWantOnScreen = true;
            if (look.bRepostsTheKey) {
                ASSERT_TRUE(PeekPosted(key.message, msg));
                EXPECT_EQ(msg.wParam, key.vk);
                EXPECT_EQ(msg.lParam, key.lParam);
                EXPECT_FALSE(PeekPosted(WM_COMMAND, msg));
                CDateTimeCtrl picker;
                ASSERT_TRUE(picker.Create(WS_VISIBLE, {10, 40, 160, 62}, &m_parent, kControlId + 1));
                picker.SendMessage(key.message, key.vk, key.lParam);
                PumpUntilIdle();
                bWantOnScreen = calendarOnScreen(picker);
            } else {
                ASSERT_TRUE(PeekPosted(WM_COMMAND, msg));
                EXPECT_EQ(msg.wParam, MAKEWPARAM(CTempicor::kButtonId, 0));
                EXPECT_EQ(reinterpret_cast<HWND>(msg.lParam), m_control.GetDlgItem(CTempicor::kButtonId));
            }
            DispatchMessageA(&msg);
            PumpUntilIdle();
            EXPECT_EQ(calendarOnScreen(m_control), bWantOnScreen);
            EXPECT_EQ(m_control.GetCalendarWnd() != nullptr, !look.bRepostsTheKey)
                << "the control's own calendar";
            // Neither a step nor anything else.
            EXPECT_EQ(EditText(), "12/05/2008");
            EXPECT_EQ(DateChanges(), 0);
            m_control.DestroyWindow();
        }
    }
}

// Keys through the system's input queue: each WM_KEYDOWN steps once, with
// or without modifiers.
TEST_F(EditKeysTest, RealKeysStepOncePerKeyDown)
{
    CreateControl();
    SetEditText("12/05/2008", 10, 10);
    ::SetFocus(Edit());
    PumpUntilIdle();
    ::SendMessageA(Edit(), EM_SETSEL, 10, 10);

    PressKey(VK_DOWN);
    EXPECT_EQ(EditText(), "12/05/2007");
    PressKey(VK_UP, VK_CONTROL);
    EXPECT_EQ(EditText(), "12/05/2008");

    // Auto-repeat: three key-downs before the key-up.
    INPUT inputs[4] = {};
    for (int i = 0; i < 3; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = VK_UP;
    }
    inputs[3].type = INPUT_KEYBOARD;
    inputs[3].ki.wVk = VK_UP;
    inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    m_parent.log.Clear();
    ASSERT_EQ(SendInput(4, inputs, sizeof(INPUT)), 4u);
    PumpUntilIdle();
    EXPECT_EQ(EditText(), "12/05/2011");
    EXPECT_EQ(DateChanges(), 3);
}

} // namespace
