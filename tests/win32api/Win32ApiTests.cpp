// tempicor.dll's functions and messages: what they do, and their answers to
// bad input, which must leave everything as it was.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CreationRefusal.h"
#include "GdiCheck.h"
#include "HeapBytes.h"
#include "Input.h"
#include "Pump.h"
#include "Recording.h"
#include "Tempicor.h"
#include "TempicorWin32.h"
#include "TestDialogIds.h"
#include "ThreadWindows.h"

namespace {

// The button-bitmap test needs 130 and 131 to be bitmaps in this program's own resources and 999
// to be absent from them. Adding a bitmap 999 would turn its refused calls into accepted ones.
constexpr UINT kBitmap = 130;
constexpr UINT kBitmapDisabled = 131;
constexpr UINT kNoSuchBitmap = 999;
constexpr UINT kId = 42;

// The buffer starts empty, so a window without text, or a handle that is no window, gives an empty
// string. A text longer than 255 characters comes back cut.
std::string TextOf(HWND hWnd)
{
    char text[256] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// The child gets the id kId, the same one Create() gives its control. GetDlgItem(parent, kId) thus
// finds whichever of the two stands there, which is how the tests see that a take-over replaced
// the picker or left it alone. For a child window the menu parameter carries the id.
HWND MakePicker(HWND hWndParent, DWORD dwExtraStyle = 0)
{
    return CreateWindowExA(0, DATETIMEPICK_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwExtraStyle, 10, 10,
                           150, 24, hWndParent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)),
                           GetModuleHandleA(nullptr), nullptr);
}

// A window made on a thread of its own, alive until the object goes.
class OtherThreadWindow {
public:
    // The event is made by its member initializer, before this body starts the thread. The wait at
    // the end holds the constructor back until the thread has written its id and window handle, so
    // Handle() and the destructor can read both without a lock.
    OtherThreadWindow()
    {
        m_thread = std::thread([this] {
            m_dwThreadId = GetCurrentThreadId();
            m_hWnd = CreateWindowExA(0, DATETIMEPICK_CLASSA, "", WS_POPUP, 0, 0, 100, 20, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
            // Signalled after the window is made, not before: by then the thread has a message
            // queue, so the WM_QUIT the destructor posts cannot be lost. It is signalled even if
            // the window could not be made, or the constructor would wait for ever.
            SetEvent(m_hReady);
            MSG msg;
            // GetMessageA gives 0 for WM_QUIT and -1 for an error, so "> 0" ends the loop on both.
            // The window is destroyed after it on this same thread, because a window can be
            // destroyed only by the thread that made it.
            while (GetMessageA(&msg, nullptr, 0, 0) > 0)
                DispatchMessageA(&msg);
            DestroyWindow(m_hWnd);
        });
        WaitForSingleObject(m_hReady, INFINITE);
    }
    ~OtherThreadWindow()
    {
        // The order counts: the quit message ends the loop, the join waits until the window is
        // gone, and then the event can be closed. Without the join, destroying a std::thread that
        // still runs would end the program.
        PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
        m_thread.join();
        CloseHandle(m_hReady);
    }
    HWND Handle() const { return m_hWnd; }

private:
    HANDLE m_hReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND m_hWnd = nullptr;
    DWORD m_dwThreadId = 0;
    std::thread m_thread;
};

struct Win32Api : testing::Test {
    void SetUp() override
    {
        // Registers the date picker's window class, which MakePicker and OtherThreadWindow name
        // when they make their windows.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
        InitCommonControlsEx(&icc);
    }
    HWND Create()
    {
        // A RECT holds edges, not sizes: 160 - 10 and 34 - 10 give 150 by 24, the place and size
        // that MakePicker passes as x, y, width and height. A failed creation comes back as null,
        // so callers assert on the result before using it.
        const RECT rect = {10, 10, 160, 34};
        const HWND hControl = TempicorCreate(WS_VISIBLE | WS_TABSTOP, &rect, parent.m_hWnd, kId);
        PumpUntilIdle();
        return hControl;
    }
    RecordingParent parent;
};

// Takes the call's result as its argument, so the call under test runs right before the body. The
// last error is read first, since the checks below it may make system calls that overwrite it.
void ExpectFailure(HWND hResult, DWORD dwWantError)
{
    const DWORD dwError = GetLastError();
    EXPECT_EQ(hResult, nullptr);
    EXPECT_EQ(dwError, dwWantError);
}

} // namespace

// ---------------------------------------------------------------------------
// Making controls

TEST_F(Win32Api, CreateMakesAChildOfTheParentWithItsChildren)
{
    const HWND hControl = Create();
    ASSERT_NE(hControl, nullptr);
    EXPECT_EQ(GetParent(hControl), parent.m_hWnd);
    EXPECT_EQ(GetDlgCtrlID(hControl), static_cast<int>(kId));
    EXPECT_NE(GetDlgItem(hControl, CTempicor::kEditId), nullptr);
    EXPECT_NE(GetDlgItem(hControl, CTempicor::kButtonId), nullptr);
    EXPECT_TRUE(DestroyWindow(hControl));
    EXPECT_FALSE(IsWindow(hControl));
}

TEST_F(Win32Api, TakeOverKeepsThePickersPlaceAndItsHandleWhenItsStyleAllows)
{
    struct Case {
        const char* name;
        DWORD dwExtraStyle;
        bool bWantSameHandle;
    };
    const Case cases[] = {
        {"a plain picker: kept", 0, true},
        {"a style the picker acts on: a new window", DTS_SHOWNONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND hPicker = MakePicker(parent.m_hWnd, c.dwExtraStyle);
        // Measured before the take-over, because in the DTS_SHOWNONE case the picker's window is
        // gone afterwards and could no longer be asked.
        RECT before = {};
        GetWindowRect(hPicker, &before);
        const HWND hControl = TempicorTakeOver(hPicker);
        ASSERT_NE(hControl, nullptr);
        // Handle and lifetime must agree: a plain picker keeps its handle and stays a window,
        // while a replaced one gives a different handle and its old window is destroyed. In both
        // cases the id lookup below must find the control.
        EXPECT_EQ(hControl == hPicker, c.bWantSameHandle);
        EXPECT_EQ(IsWindow(hPicker) != FALSE, c.bWantSameHandle);
        EXPECT_EQ(GetDlgItem(parent.m_hWnd, kId), hControl);
        RECT after = {};
        GetWindowRect(hControl, &after);
        EXPECT_TRUE(EqualRect(&before, &after));
        EXPECT_NE(GetDlgItem(hControl, CTempicor::kEditId), nullptr) << "made at once, not later";
        // The object went on with the window it handed back.
        EXPECT_EQ(Tempicor_SetReadOnly(hControl, TRUE), TRUE);
        DestroyWindow(hControl);
    }
}

TEST_F(Win32Api, TakeOverRefusesWhatItCannotTakeAndChangesNothing)
{
    const HWND hEdit = CreateWindowExA(0, "EDIT", "text", WS_CHILD | WS_VISIBLE, 10, 50, 100, 20,
                                       parent.m_hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Destroyed at once, so that the handle has the value of a real window that no longer exists.
    const HWND hGone = MakePicker(parent.m_hWnd);
    DestroyWindow(hGone);
    const HWND hControl = TempicorTakeOver(MakePicker(parent.m_hWnd));
    ASSERT_NE(hControl, nullptr);
    SetWindowTextA(hControl, "12/13/2008");
    OtherThreadWindow other;

    struct Case {
        const char* name;
        HWND hWnd;
        DWORD dwWantError;
    };
    const Case cases[] = {
        {"null", nullptr, ERROR_INVALID_WINDOW_HANDLE},
        {"destroyed", hGone, ERROR_INVALID_WINDOW_HANDLE},
        {"another class", hEdit, ERROR_INVALID_PARAMETER},
        {"taken over already", hControl, ERROR_ALREADY_EXISTS},
        {"another thread's picker", other.Handle(), ERROR_INVALID_THREAD_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window procedure's address is compared before and after the call, since a refused
        // take-over that had already subclassed the window would show up there. Null has no
        // procedure to read, and the destroyed handle is left out afterwards by IsWindow.
        const LONG_PTR proc = c.hWnd != nullptr ? GetWindowLongPtrA(c.hWnd, GWLP_WNDPROC) : 0;
        ExpectFailure(TempicorTakeOver(c.hWnd), c.dwWantError);
        if (c.hWnd != nullptr && IsWindow(c.hWnd)) {
            EXPECT_EQ(GetWindowLongPtrA(c.hWnd, GWLP_WNDPROC), proc);
        }
    }
    EXPECT_EQ(TextOf(hEdit), "text");
    EXPECT_EQ(TextOf(hControl), "12/13/2008");
    EXPECT_NE(GetDlgItem(hControl, CTempicor::kEditId), nullptr);
}

TEST_F(Win32Api, CreateRefusesBadArguments)
{
    const HWND hGone = MakePicker(parent.m_hWnd);
    DestroyWindow(hGone);
    OtherThreadWindow other;
    const RECT rect = {0, 0, 100, 20};
    struct Case {
        const char* name;
        HWND hWndParent;
        const RECT* pRect;
        DWORD dwWantError;
    };
    const Case cases[] = {
        {"null parent", nullptr, &rect, ERROR_INVALID_WINDOW_HANDLE},
        {"destroyed parent", hGone, &rect, ERROR_INVALID_WINDOW_HANDLE},
        {"another thread's parent", other.Handle(), &rect, ERROR_INVALID_THREAD_ID},
        {"null rectangle", parent.m_hWnd, nullptr, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFailure(TempicorCreate(WS_VISIBLE, c.pRect, c.hWndParent, kId), c.dwWantError);
    }
    // The parent has no child of its own at this point: hGone is destroyed and the other thread's
    // window is a popup without a parent. Any child found here would come from a refused call.
    EXPECT_EQ(GetWindow(parent.m_hWnd, GW_CHILD), nullptr) << "no window was left behind";
}

TEST_F(Win32Api, TheControlsObjectGoesWithItsWindowWhicheverWayItCame)
{
    // bDestroyedWhileReporting picks how the window ends: by a plain DestroyWindow, or by the
    // parent destroying it while the control is still inside its own notification.
    struct Case {
        const char* name;
        bool bTakeOver;
        DWORD dwPickerStyle;
        bool bDestroyedWhileReporting;
    };
    const Case cases[] = {
        {"made by TempicorCreate", false, 0, false},
        {"a picker taken over, handle kept", true, 0, false},
        {"a picker taken over, window replaced", true, DTS_SHOWNONE, false},
        {"destroyed by its parent inside DTN_DATETIMECHANGE", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because it reads that case's flag through a reference. In the
        // last case it destroys the control that is sending the notification, so the control's
        // code resumes after its own window has gone.
        parent.onNotify = [&c](NMHDR* pHdr, LRESULT*) {
            if (c.bDestroyedWhileReporting && pHdr->code == static_cast<UINT>(DTN_DATETIMECHANGE))
                DestroyWindow(pHdr->hwndFrom);
            return FALSE;
        };
        auto make = [&] {
            return c.bTakeOver ? TempicorTakeOver(MakePicker(parent.m_hWnd, c.dwPickerStyle)) : Create();
        };
        // Read before any control of this case exists, so that it is the parent's procedure to
        // return to. The check in end() compares against it after every control, which shows a
        // subclass left on the parent.
        const LONG_PTR parentProc = GetWindowLongPtrA(parent.m_hWnd, GWLP_WNDPROC);
        auto end = [&](HWND hControl) {
            // Typing "1" into the edit child makes the control report DTN_DATETIMECHANGE, and the
            // handler above destroys it there. The message is sent, not posted, so the window must
            // already be gone when the call returns.
            if (c.bDestroyedWhileReporting)
                SendMessageA(GetDlgItem(hControl, CTempicor::kEditId), WM_CHAR, '1', 1);
            else
                DestroyWindow(hControl);
            EXPECT_FALSE(IsWindow(hControl));
            // An object whose window went inside its own handlers goes with
            // the next message the loop takes.
            PostMessageA(parent.m_hWnd, WM_NULL, 0, 0);
            PumpUntilIdle();
            // Entries recorded by the parent would otherwise pile up over the cycles and be
            // weighed as heap growth.
            parent.log.Clear();
            // Nothing of the control is left in front of its parent.
            EXPECT_EQ(GetWindowLongPtrA(parent.m_hWnd, GWLP_WNDPROC), parentProc);
        };
        end(make()); // what the library and the platform allocate once

        // Each object left behind would hold more than a CTempicor's bytes.
        const long long start = HeapBytesInUse();
        constexpr int kCycles = 10;
        for (int i = 0; i < kCycles; ++i)
            end(make());
        // Signed, because the heap can also end smaller than it began. The limit below is cast for
        // the same reason: compared with an unsigned size, a growth of -8 would become a huge
        // number and fail the test.
        const long long growth = HeapBytesInUse() - start;
        EXPECT_LT(growth, static_cast<long long>(sizeof(CTempicor)))
            << kCycles << " controls made and gone left " << growth << " bytes behind";
    }
}

// The parent's notifications pass the control first only when they are the
// control's own: another child's NM_KILLFOCUS, sent while the focus goes
// into the control's edit child, still reaches the parent.
TEST_F(Win32Api, TheParentStillHearsItsOtherChildren)
{
    constexpr UINT kOtherId = kId + 1;
    const HWND hOther =
        CreateWindowExA(0, DATETIMEPICK_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 50, 150, 24,
                        parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kOtherId)),
                        GetModuleHandleA(nullptr), nullptr);
    const HWND hControl = Create();
    ASSERT_NE(hControl, nullptr);
    // The other picker must have the focus first, or it would have none to lose. The log is
    // cleared after that, so what it holds later comes from the move into the edit child.
    SetFocus(hOther);
    PumpUntilIdle();
    parent.log.Clear();

    SetFocus(GetDlgItem(hControl, CTempicor::kEditId));
    PumpUntilIdle();
    EXPECT_TRUE(parent.log.From(kOtherId).Matches(
        {{WM_NOTIFY, static_cast<int>(NM_KILLFOCUS), kOtherId, hOther}}));
    DestroyWindow(hControl);
    DestroyWindow(hOther);
}

// ---------------------------------------------------------------------------
// Messages

TEST_F(Win32Api, IsValidDateStringTestsTheGivenTextOrTheControlsOwn)
{
    const HWND hControl = Create();
    ASSERT_NE(hControl, nullptr);
    struct Case {
        const char* pszControlText;
        const char* pszAsked;
        BOOL bWant;
    };
    // The rows set the two texts against each other. "hello" asked over a control that shows a
    // date is FALSE, so the given text wins. Null and the empty text both fall back to the
    // control's own, which makes them TRUE over "12/13/2008" and null FALSE over "hello".
    const Case cases[] = {
        {"", "12/13/2008", TRUE},   {"12/13/2008", "hello", FALSE}, {"12/13/2008", nullptr, TRUE},
        {"12/13/2008", "", TRUE},   {"hello", nullptr, FALSE},      {"", nullptr, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszControlText) + " / " + (c.pszAsked ? c.pszAsked : "(null)"));
        SetWindowTextA(hControl, c.pszControlText);
        EXPECT_EQ(Tempicor_IsValidDateString(hControl, c.pszAsked), c.bWant);
    }
}

TEST_F(Win32Api, TheFilterMessagesSetWhatTypingMayEnter)
{
    const HWND hControl = Create();
    ASSERT_NE(hControl, nullptr);
    const HWND hEdit = GetDlgItem(hControl, CTempicor::kEditId);
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        const char* pszChars;
        BOOL bWantResult;
        char chTyped;
        bool bWantAccepted;
    };
    // The rows build on each other and must keep their order. The filter goes on in the first row
    // and stays on until the last. The dash is accepted in the third row because the set from the
    // second is still in force after the refused null, and the empty set then brings the default
    // back.
    const Case cases[] = {
        {"filter on, default set", TPCM_SETVALIDCHARSONLY, TRUE, nullptr, TRUE, '-', false},
        {"a set with the dash", TPCM_SETVALIDCHARS, 0, "0123456789-", TRUE, '-', true},
        {"a null set is refused: the dash stays", TPCM_SETVALIDCHARS, 0, nullptr, FALSE, '-', true},
        {"the null set left letters out", TPCM_SETVALIDCHARS, 0, nullptr, FALSE, 'a', false},
        {"the empty set is the default", TPCM_SETVALIDCHARS, 0, "", TRUE, '-', false},
        {"filter off", TPCM_SETVALIDCHARSONLY, FALSE, nullptr, TRUE, 'a', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendMessageA(hControl, c.message, c.wParam, reinterpret_cast<LPARAM>(c.pszChars)),
                  c.bWantResult);
        // Every row starts from "1" with the caret behind it, so an accepted dash gives "1-" and a
        // refused one leaves "1". The focus is set before typing because the keys go to the window
        // that has it.
        SetWindowTextA(hControl, "1");
        SendMessageA(hEdit, EM_SETSEL, 1, 1);
        SetFocus(hEdit);
        TypeText(std::string(1, c.chTyped));
        EXPECT_EQ(TextOf(hEdit), c.bWantAccepted ? std::string("1") + c.chTyped : "1");
    }
}

TEST_F(Win32Api, ReadOnlyStopsTypingAndEndsAgain)
{
    const HWND hControl = Create();
    ASSERT_NE(hControl, nullptr);
    // Read-only comes first, so that the second pass starts from a read-only control and shows
    // that the state can be left again. The text is emptied in each pass, which makes "5" or
    // nothing the whole expected content.
    for (const BOOL bReadOnly : {TRUE, FALSE}) {
        SCOPED_TRACE(bReadOnly ? "read-only" : "back to normal");
        EXPECT_EQ(Tempicor_SetReadOnly(hControl, bReadOnly), TRUE);
        // The switch gives the edit child a new window.
        const HWND hEdit = GetDlgItem(hControl, CTempicor::kEditId);
        SetWindowTextA(hControl, "");
        SetFocus(hEdit);
        TypeText("5");
        EXPECT_EQ(TextOf(hEdit), bReadOnly ? "" : "5");
    }
}

TEST_F(Win32Api, ButtonBitmapsComeFromTheGivenModuleOrNothingChanges)
{
    const HWND hControl = Create();
    ASSERT_NE(hControl, nullptr);
    const HWND hButton = GetDlgItem(hControl, CTempicor::kButtonId);
    const HINSTANCE hExe = GetModuleHandleA(nullptr);
    // A module that is loaded in every process but does not offer the bitmaps asked for, so the
    // handle is valid and the lookup is what fails.
    const HINSTANCE hNoBitmaps = GetModuleHandleA("kernel32.dll");
    // Gives the handle of the bitmap the button holds, or 0 when it holds none. Comparing handles
    // shows more than comparing "has a picture": a bitmap loaded again in a refused call would
    // have another handle.
    auto image = [hButton] { return SendMessageA(hButton, BM_GETIMAGE, IMAGE_BITMAP, 0); };
    struct Case {
        const char* name;
        HINSTANCE hModule;
        UINT nIDBitmap;
        UINT nIDBitmapDisabled;
        BOOL bWant;
        bool bWantImage; // after the call; a refused call keeps the very same image
    };
    // The order matters here too. The first row puts a picture on the button, the next four are
    // refused and must leave that very picture, and the sixth takes it away. The last row then
    // shows that a refusal with no picture on the button does not bring one.
    const Case cases[] = {
        {"the program's bitmaps", hExe, kBitmap, kBitmapDisabled, TRUE, true},
        {"an id the program lacks", hExe, kNoSuchBitmap, 0, FALSE, true},
        {"a disabled id the program lacks", hExe, kBitmap, kNoSuchBitmap, FALSE, true},
        {"a module without them", hNoBitmaps, kBitmap, kBitmapDisabled, FALSE, true},
        {"no module", nullptr, kBitmap, kBitmapDisabled, FALSE, true},
        {"none: the arrow again", nullptr, 0, 0, TRUE, false},
        {"a module without them, nothing shown", hNoBitmaps, kBitmap, 0, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LRESULT before = image();
        EXPECT_EQ(Tempicor_SetButtonBitmaps(hControl, c.hModule, c.nIDBitmap, c.nIDBitmapDisabled),
                  c.bWant);
        EXPECT_EQ(image() != 0, c.bWantImage);
        if (!c.bWant) {
            EXPECT_EQ(image(), before);
        }
    }
    // The disabled picture, loaded again from the same module on the change.
    Tempicor_SetButtonBitmaps(hControl, hExe, kBitmap, kBitmapDisabled);
    const LRESULT enabledImage = image();
    EnableWindow(hControl, FALSE);
    // Tested for 0 on its own, because a button that had lost its picture would also differ from
    // the enabled one.
    EXPECT_NE(image(), 0);
    EXPECT_NE(image(), enabledImage);
}

// Lists the direct children in z-order, so comparing two lists also shows a changed order. For a
// null window GetWindow gives null and the list is empty, which the rows without a picker rely on.
std::vector<HWND> ChildrenOf(HWND hWnd)
{
    std::vector<HWND> children;
    for (HWND h = GetWindow(hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    return children;
}

// The message is tested along with the code, since a WM_COMMAND carries a code of its own.
// DTN_DROPDOWN is a negative number kept as unsigned, hence the cast.
int DropDownsHeard(const NotificationLog& log)
{
    int count = 0;
    for (const Notification& n : log.Entries())
        count += n.message == WM_NOTIFY && n.code == static_cast<int>(DTN_DROPDOWN) ? 1 : 0;
    return count;
}

// The click of the control's own drop-down button.
void ClickDropDownButton(HWND hControl)
{
    // Sends the control what a clicked button sends its parent, so neither the mouse nor the focus
    // plays a part. It works as a toggle: a first call opens the calendar and a second one closes
    // it.
    SendMessageA(hControl, WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hControl, CTempicor::kButtonId)));
    PumpUntilIdle();
}

TEST_F(Win32Api, AWindowThatCannotBeMadeChangesNothingAndTheControlWorksAfterwards)
{
    // The picker's style decides which kind of take-over happens: a plain one is taken over in
    // place, one with DTS_SHOWNONE is replaced by a new window.
    enum class Way { Create, TakeOverInPlace, TakeOverNewWindow };
    struct Case {
        const char* name;
        Refused refused;
        Way way;
        bool bAtDropDown; // refused when the calendar opens, not when the control is made
        // A picker window whose WM_CREATE fails after the picker class's
        // own part keeps that class's state in the heap (1456 bytes under
        // Wine 8): such a row's heap is not weighed.
        bool bPickerStateKept;
    };
    // bPickerStateKept is true where a new picker window is made and then one of its children is
    // refused: the edit child or button rows for TempicorCreate and for a new window. A take-over
    // in place makes no picker window, and a refused new picker never gets as far as its own
    // WM_CREATE.
    const Case cases[] = {
        {"new picker, TempicorCreate", Refused::NewPicker, Way::Create, false, false},
        {"new picker, take-over by a new window", Refused::NewPicker, Way::TakeOverNewWindow, false, false},
        {"edit child, TempicorCreate", Refused::EditChild, Way::Create, false, true},
        {"edit child, take-over in place", Refused::EditChild, Way::TakeOverInPlace, false, false},
        {"edit child, take-over by a new window", Refused::EditChild, Way::TakeOverNewWindow, false, true},
        {"button, TempicorCreate", Refused::Button, Way::Create, false, true},
        {"button, take-over in place", Refused::Button, Way::TakeOverInPlace, false, false},
        {"button, take-over by a new window", Refused::Button, Way::TakeOverNewWindow, false, true},
        {"popup, on the button's click", Refused::Popup, Way::Create, true, false},
        {"month calendar, on the button's click", Refused::MonthCal, Way::Create, true, false},
    };
    const RECT rect = {10, 10, 160, 34};
    const auto make = [&](const Case& c, HWND hPicker) {
        return c.way == Way::Create ? TempicorCreate(WS_VISIBLE | WS_TABSTOP, &rect, parent.m_hWnd, kId)
                                    : TempicorTakeOver(hPicker);
    };
    // A failed ASSERT in here leaves this lambda, not the whole test, so the remaining rows still
    // run.
    const auto run = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        // Counted before the row's picker is made. The picker, or the control that takes its
        // place, is destroyed at the end of the row, so the count must come back to this number.
        const int windowsBefore = CountThreadWindows();
        const HWND hPicker =
            c.way == Way::Create ? nullptr
                                 : MakePicker(parent.m_hWnd, c.way == Way::TakeOverNewWindow ? DTS_SHOWNONE : 0);
        const LONG_PTR proc = hPicker != nullptr ? GetWindowLongPtrA(hPicker, GWLP_WNDPROC) : 0;
        const LONG style = hPicker != nullptr ? GetWindowLongA(hPicker, GWL_STYLE) : 0;
        const std::vector<HWND> children = ChildrenOf(hPicker);
        parent.log.Clear();

        HWND hControl = nullptr;
        {
            // Lives to the end of this block, which keeps the second attempt below free of
            // refusals. It is armed before the call for windows needed at creation, but after it
            // for the popup and the month calendar, which are asked for when the button is
            // clicked.
            CreationRefusal refusal(c.refused);
            if (!c.bAtDropDown)
                refusal.Arm();
            // Cleared first, so that a non-zero error afterwards was set during the call and is no
            // leftover. It is read back before the message loop runs, since handling messages may
            // change it.
            SetLastError(0);
            hControl = make(c, hPicker);
            const DWORD dwError = GetLastError();
            PumpUntilIdle();
            if (c.bAtDropDown) {
                ASSERT_NE(hControl, nullptr);
                refusal.Arm();
                ClickDropDownButton(hControl);
                EXPECT_EQ(SendMessageA(hControl, DTM_GETMONTHCAL, 0, 0), 0) << "nothing opened";
                // An opening that fails halfway must not keep the mouse captured, or later clicks
                // would go to the wrong window.
                EXPECT_EQ(GetCapture(), nullptr);
            } else {
                EXPECT_EQ(hControl, nullptr);
                EXPECT_NE(dwError, 0u) << "the reason is told";
            }
            // Guards the row itself: if the hook matched no window, nothing was refused and the
            // checks around it would prove nothing.
            EXPECT_GT(refusal.Refusals(), 0) << "the window was asked for";
        }
        EXPECT_EQ(DropDownsHeard(parent.log), 0) << "no DTN_DROPDOWN without a popup";
        if (hPicker != nullptr) {
            SCOPED_TRACE("the template picker is as it was");
            EXPECT_TRUE(IsWindow(hPicker));
            // Compared with the values read before the refused call: the same procedure means no
            // subclass stayed, and the same style and children mean that a half-done take-over was
            // undone. The id must still lead to the picker, not to a replacement.
            EXPECT_EQ(GetWindowLongPtrA(hPicker, GWLP_WNDPROC), proc);
            EXPECT_EQ(GetWindowLongA(hPicker, GWL_STYLE), style);
            EXPECT_EQ(ChildrenOf(hPicker), children);
            EXPECT_EQ(GetDlgItem(parent.m_hWnd, kId), hPicker);
        }

        // Without the hook the same way gives a working control.
        if (hControl == nullptr)
            hControl = make(c, hPicker);
        // In the two drop-down rows this is the same control whose calendar was refused. In the
        // others it comes from a second attempt with the same arguments, on the same picker where
        // there is one.
        ASSERT_NE(hControl, nullptr);
        PumpUntilIdle();
        parent.log.Clear();
        ClickDropDownButton(hControl);
        const auto hMonthCal = reinterpret_cast<HWND>(SendMessageA(hControl, DTM_GETMONTHCAL, 0, 0));
        EXPECT_TRUE(hMonthCal != nullptr && IsWindowVisible(hMonthCal));
        EXPECT_EQ(DropDownsHeard(parent.log), 1);
        ClickDropDownButton(hControl);
        EXPECT_EQ(SendMessageA(hControl, DTM_GETMONTHCAL, 0, 0), 0);
        // Fetched while the button still exists, as it cannot be asked later. After the control is
        // destroyed the handle serves to test that the font was deleted with it.
        const HGDIOBJ hArrowFont = reinterpret_cast<HGDIOBJ>(
            SendMessageA(GetDlgItem(hControl, CTempicor::kButtonId), WM_GETFONT, 0, 0));
        ASSERT_NE(hArrowFont, nullptr);

        DestroyWindow(hControl);
        PostMessageA(parent.m_hWnd, WM_NULL, 0, 0);
        PumpUntilIdle();
        parent.log.Clear();
        EXPECT_EQ(CountThreadWindows(), windowsBefore) << "no window left behind";
        EXPECT_TRUE(IsDeletedGdiObject(hArrowFont)) << "no control holds the arrow's font";
    };

    for (const Case& c : cases)
        run(c); // also what the library and the platform allocate once
    long long growth = 0;
    for (const Case& c : cases) {
        // The second pass over the rows is the measured one. Rows whose picker class keeps state
        // run again as well, for their other checks, but add nothing to the sum. The sum over all
        // rows must stay below the size of one object.
        const long long start = HeapBytesInUse();
        run(c);
        if (!c.bPickerStateKept)
            growth += HeapBytesInUse() - start;
    }
    EXPECT_LT(growth, static_cast<long long>(sizeof(CTempicor)))
        << "the failures left " << growth << " bytes behind";
}

// A modal box inside a host's process would stop it: the DLL shows none.
// Any dialog window the thread starts is refused and counted.
class DialogWatch {
public:
    // The hook covers this thread alone, so dialogs of other threads are not counted. The
    // procedure gets no object pointer and must count in a static, which each new watch resets.
    // Two watches alive at once would share that count.
    DialogWatch() : m_hHook(SetWindowsHookExA(WH_CBT, &Proc, nullptr, GetCurrentThreadId()))
    {
        s_nDialogs = 0;
    }
    ~DialogWatch() { UnhookWindowsHookEx(m_hHook); }
    // A copy would remove the same hook a second time in its destructor.
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;
    int Dialogs() const { return s_nDialogs; }

private:
    static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        constexpr ATOM kDialogClass = 32770;
        // For HCBT_CREATEWND lParam points to the creation data. With other hook codes it means
        // something else, so it must not be read as that structure.
        const CREATESTRUCTA* cs =
            nCode == HCBT_CREATEWND ? reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs : nullptr;
        // A class given by its atom has the atom's number in place of a string pointer. The values
        // are therefore compared as they are and the pointer is not read. Returning non-zero makes
        // the system give up creating the window.
        if (cs != nullptr && cs->lpszClass == MAKEINTATOM(kDialogClass)) {
            ++s_nDialogs;
            return 1;
        }
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    static inline int s_nDialogs = 0;
    HHOOK m_hHook;
};

// The picker class's own answer, past the control.
LRESULT PickerDefault(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The class information holds the procedure the class was registered with, whatever procedure
    // a single window has been given since. Calling it directly asks the picker underneath without
    // passing through the control's own handling.
    WNDCLASSA wc = {};
    GetClassInfoA(nullptr, DATETIMEPICK_CLASSA, &wc);
    return CallWindowProcA(wc.lpfnWndProc, hWnd, message, wParam, lParam);
}

TEST_F(Win32Api, SetFormatAnswersZeroAndChangesNothingWithoutAMessageBox)
{
    const HWND hControl = Create();
    ASSERT_NE(hControl, nullptr);
    SetWindowTextA(hControl, "12/13/2008");
    // The picker's ideal width follows its date format, and "yyyy" takes less room than a full
    // date. An unchanged width after each message therefore shows that the format did not reach
    // the picker class.
    SIZE idealBefore = {};
    PickerDefault(hControl, DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&idealBefore));
    DialogWatch watch;
    struct Case {
        const char* name;
        UINT message;
        LPARAM lParam;
    };
    const Case cases[] = {
        {"DTM_SETFORMATA", DTM_SETFORMATA, reinterpret_cast<LPARAM>("yyyy")},
        {"DTM_SETFORMATA, null", DTM_SETFORMATA, 0},
        {"DTM_SETFORMATW", DTM_SETFORMATW, reinterpret_cast<LPARAM>(L"yyyy")},
        {"DTM_SETFORMATW, null", DTM_SETFORMATW, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendMessageA(hControl, c.message, 0, c.lParam), 0);
        EXPECT_EQ(watch.Dialogs(), 0) << "no message box";
        EXPECT_EQ(TextOf(hControl), "12/13/2008");
        SIZE ideal = {};
        PickerDefault(hControl, DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
        EXPECT_EQ(ideal.cx, idealBefore.cx) << "the picker class kept its format";
    }
}

TEST_F(Win32Api, APlainPickerAnswersTheMessagesWithZero)
{
    const HWND hPicker = MakePicker(parent.m_hWnd);
    // TRUE and "1" are arguments that the filter messages accept on a control, so a 0 here means
    // that the picker does not know the message, not that it refused a bad value. A new message
    // placed after TPCM_SETBUTTONBITMAPS needs this upper bound moved.
    for (UINT message = TPCM_FIRST; message <= TPCM_SETBUTTONBITMAPS; ++message) {
        SCOPED_TRACE(message);
        EXPECT_EQ(SendMessageA(hPicker, message, TRUE, reinterpret_cast<LPARAM>("1")), 0);
    }
}

#include "PlatformMessages.h"

TEST(MessageRange, ClearOfThePlatformsMessagesAndTheControlsOwn)
{
    std::vector<PlatformMessage> messages(std::begin(kPlatformMessages), std::end(kPlatformMessages));
    // The list is made by the build, and an empty or cut one would let the loop below pass without
    // testing anything.
    ASSERT_GT(messages.size(), 300u) << "the headers were read";
    messages.push_back({"UWM_CLOSECALENDAR", UWM_CLOSECALENDAR});
    messages.push_back({"UWM_RECREATE", UWM_RECREATE});
    for (const PlatformMessage& m : messages) {
        // Both ends belong to the range, so a message equal to TPCM_FIRST or TPCM_LAST fails as
        // well.
        EXPECT_FALSE(m.value >= TPCM_FIRST && m.value <= TPCM_LAST)
            << m.name << " = " << m.value << " lies in the range";
    }
    EXPECT_LE(TPCM_SETBUTTONBITMAPS, TPCM_LAST);
}

// ---------------------------------------------------------------------------
// A host that brings a class library of its own, with the same class names

TEST(ClassLibraryHost, TakesTheControlOverAndHearsTheSameAsFromItsOwnCopy)
{
    RecordingDialog dialog;
    HWND hControl = nullptr;
    // The take-over runs inside dialog.Create(), while the dialog is being set up, and leaves its
    // result in hControl through the reference. That is why hControl is declared before the
    // handler and checked after Create() returns.
    dialog.onInitDialog = [&] { hControl = TempicorTakeOver(dialog.GetDlgItem(IDC_TEST_PICKER)); };
    ASSERT_TRUE(dialog.Create());
    PumpUntilIdle();
    ASSERT_NE(hControl, nullptr);
    const HWND hEdit = GetDlgItem(hControl, CTempicor::kEditId);
    SetFocus(hEdit);
    PumpUntilIdle();

    dialog.log.Clear();
    TypeText("1");
    // One typed character must give these three notices in this order. They carry the picker's id
    // and the control's handle, not those of the edit child the key went to, so the dialog hears
    // them as from one control.
    EXPECT_TRUE(dialog.log.From(IDC_TEST_PICKER).Matches(
        {{WM_COMMAND, EN_UPDATE, IDC_TEST_PICKER, hControl},
         {WM_COMMAND, EN_CHANGE, IDC_TEST_PICKER, hControl},
         {WM_NOTIFY, static_cast<int>(DTN_DATETIMECHANGE), IDC_TEST_PICKER, hControl}}));

    // Esc closes the open calendar first, in the library's own loop too.
    PressKey(VK_F4);
    // Makes sure the calendar is open. Otherwise the first Esc would go to the dialog, and the
    // check that the dialog is still visible would fail for a misleading reason.
    ASSERT_NE(SendMessageA(hControl, DTM_GETMONTHCAL, 0, 0), 0);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(SendMessageA(hControl, DTM_GETMONTHCAL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(dialog.m_hWnd));
    // With the calendar closed, the same key now reaches the dialog and ends it.
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(dialog.m_hWnd));
}
