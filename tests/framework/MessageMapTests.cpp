// Message maps: typed handlers get the message's parts, Default() hands the
// message in hand to the window's previous procedure, and derived classes
// inherit and override their base's entries.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Recording.h"
#include "Wnd.h"

namespace {

// The tests send messages to small windows and compare the answer with a list of strings in which
// the handlers write down what they received. For the typed handlers, a window class with its own
// procedure stands behind the object and records what Default() or an unmapped message passes to
// it. Further windows check the search through inherited maps and the routing of commands and
// notifications by id, code and sender. The handlers give distinct answers, so that a wrong route
// shows in the result as well as in the list.
constexpr UINT kAnswer = WM_APP + 1;
constexpr UINT kUnmapped = WM_APP + 2;
constexpr UINT kFirst = WM_APP + 10;
constexpr UINT kSecond = WM_APP + 11;
constexpr UINT kThird = WM_APP + 12;
constexpr UINT kNoParams = WM_APP + 20;
constexpr UINT kWParam = WM_APP + 21;
constexpr UINT kLParam = WM_APP + 22;
constexpr UINT kParams = WM_APP + 23;
// Its address travels in an lParam. The negative y checks that signed coordinates arrive intact.
constexpr POINT kSomePoint = {12, -34};

// The previous procedure of the test windows: remembers the last message it
// got and answers with a value made of its parameters.
struct EchoSeen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// A message of 0 means that nothing has arrived since the last reset. The tests clear it before a
// message whose arrival they want to judge.
EchoSeen g_echo;

LRESULT EchoAnswer(WPARAM wParam, LPARAM lParam)
{
    // For wParam 4 and lParam 5 this gives 0x1001C ^ 5 = 0x10019. The large constant keeps the
    // answers used here apart from the 0 of a handler that does not call Default().
    return static_cast<LRESULT>(0x10000 + wParam * 7) ^ lParam;
}

LRESULT CALLBACK EchoProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the messages under test are recorded and echoed. The rest, creation included, needs the
    // normal default processing for the window to work.
    if (message == WM_SIZE || message == WM_KEYDOWN || message == kUnmapped) {
        g_echo = {message, wParam, lParam};
        return EchoAnswer(wParam, lParam);
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

LPCSTR EchoClass()
{
    static const char kName[] = "TempicorTestEcho";
    // The initializer runs on the first call only, so the class is registered once however many
    // tests ask for it. If that fails, this and every later call returns null.
    static const ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &EchoProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kName;
        return RegisterClassA(&wc);
    }();
    return atom != 0 ? kName : nullptr;
}

template <class... Args>
std::string Format(const char* format, Args... args)
{
    // Longer text is cut to 95 characters and the terminator. The arguments must match the format
    // exactly, since nothing converts them.
    char text[96];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

class MapWnd : public CWnd {
public:
    // Decides whether OnSize and OnKeyDown pass their message on; without it they are answered
    // with 0.
    bool callDefault = false;
    bool nestSize = false; // OnKeyDown sends the window a WM_SIZE first
    std::vector<std::string> calls;

protected:
    void OnSize(UINT nType, int cx, int cy)
    {
        calls.push_back(Format("OnSize %u %d %d", nType, cx, cy));
        if (callDefault)
            Default();
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        calls.push_back(Format("OnKeyDown %u %u %u", nChar, nRepCnt, nFlags));
        if (nestSize) {
            // The nested OnSize must call Default() whatever the key handler itself is to do, so
            // the flag is forced on for it and then put back.
            const bool outerDefault = callDefault;
            callDefault = true;
            // A sent message is handled before the call returns, so OnSize has come and gone while
            // the key message is still in hand.
            SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(1, 2));
            callDefault = outerDefault;
        }
        if (callDefault)
            Default();
    }
    LRESULT OnAnswer(WPARAM wParam, LPARAM lParam)
    {
        calls.push_back(Format("OnAnswer %u %ld", static_cast<unsigned>(wParam), static_cast<long>(lParam)));
        // For 6 and 7 this is 607, which shows that both parameters arrived in the right order.
        return static_cast<LRESULT>(wParam * 100) + lParam;
    }
    // The typed entries: each handler gets the parameters as its own types.
    LRESULT OnNoParams()
    {
        calls.push_back("OnNoParams");
        return 1;
    }
    // The parameter is narrowed to a signed 16-bit value, so a wParam made from -3 arrives as -3
    // and not as a huge unsigned number.
    LRESULT OnWParam(short nValue)
    {
        calls.push_back(Format("OnWParam %d", nValue));
        return 2;
    }
    LRESULT OnLParam(const POINT* pPoint)
    {
        // Reads through the pointer carried in lParam, which works because the sender's point
        // still exists during the call.
        calls.push_back(Format("OnLParam %ld %ld", static_cast<long>(pPoint->x), static_cast<long>(pPoint->y)));
        return 3;
    }
    LRESULT OnParams(UINT nIndex, HWND hWnd)
    {
        // A window handle is not the same from run to run, so the text says only whether it is
        // this window's own.
        calls.push_back(Format("OnParams %u %s", nIndex, hWnd == m_hWnd ? "self" : "other"));
        return 4;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MapWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_MESSAGE(kAnswer, OnAnswer)
    ON_MESSAGE_NOPARAMS(kNoParams, OnNoParams)
    ON_MESSAGE_WPARAM(kWParam, OnWParam)
    ON_MESSAGE_LPARAM(kLParam, OnLParam)
    ON_MESSAGE_PARAMS(kParams, OnParams)
END_MESSAGE_MAP()

class MapTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, EchoClass(), "", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, &parent, 1));
        // Creating a window can itself bring a WM_SIZE, so the list and the echo record are
        // emptied before the test starts.
        wnd.calls.clear();
        g_echo = {};
    }
    // Declared before wnd and therefore destroyed after it.
    RecordingParent parent;
    MapWnd wnd;
};

TEST_F(MapTest, HandlersGetTheCrackedMessageAndAnswerIt)
{
    // A key message splits its lParam: MAKELPARAM(3, 0x0150) gives a repeat count of 3 and flags
    // of 0x150, or 336. VK_DOWN is 40, hence "OnKeyDown 40 3 336".
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool callDefault;
        std::vector<std::string> calls;
        LRESULT result;
        bool reachesPrevious;
    } cases[] = {
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), false, {"OnSize 2 300 200"}, 0, false},
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200), true, {"OnSize 0 300 200"}, EchoAnswer(SIZE_RESTORED, MAKELPARAM(300, 200)), true},
        {WM_KEYDOWN, VK_DOWN, MAKELPARAM(3, 0x0150), false, {"OnKeyDown 40 3 336"}, 0, false},
        {WM_KEYDOWN, VK_DOWN, MAKELPARAM(3, 0x0150), true, {"OnKeyDown 40 3 336"}, EchoAnswer(VK_DOWN, MAKELPARAM(3, 0x0150)), true},
        {kAnswer, 6, 7, false, {"OnAnswer 6 7"}, 607, false},
        {kUnmapped, 4, 5, false, {}, EchoAnswer(4, 5), true},
        {kNoParams, 8, 9, false, {"OnNoParams"}, 1, false},
        {kWParam, static_cast<WPARAM>(-3), 9, false, {"OnWParam -3"}, 2, false},
        {kLParam, 8, reinterpret_cast<LPARAM>(&kSomePoint), false, {"OnLParam 12 -34"}, 3, false},
        {kParams, 7, 0, false, {"OnParams 7 other"}, 4, false},
    };
    for (const auto& c : cases) {
        const std::string what = Format("message %#x wParam %u lParam %#lx", c.message,
                                        static_cast<unsigned>(c.wParam), static_cast<long>(c.lParam));
        wnd.calls.clear();
        wnd.callDefault = c.callDefault;
        // Cleared for each case, or an earlier message that reached the procedure would pass for
        // this one.
        g_echo = {};
        EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), c.result) << what;
        EXPECT_EQ(wnd.calls, c.calls) << what;
        if (c.reachesPrevious) {
            EXPECT_EQ(g_echo.message, c.message) << what;
            EXPECT_EQ(g_echo.wParam, c.wParam) << what;
            EXPECT_EQ(g_echo.lParam, c.lParam) << what;
        } else {
            // The handler kept the message, so the previous procedure must not have recorded
            // anything.
            EXPECT_EQ(g_echo.message, 0u) << what;
        }
    }
}

TEST_F(MapTest, DefaultBelongsToTheMessageInHand)
{
    // The key handler sends a WM_SIZE whose handler calls Default; the
    // key's own answer must not be the size message's.
    wnd.nestSize = true;
    // The outer handler will not call Default(), while the nested one does. The key must be
    // answered with 0 even though an echo answer was produced in between.
    wnd.callDefault = false;
    EXPECT_EQ(wnd.SendMessage(WM_KEYDOWN, VK_F4, 1), 0);
    // The size message did reach the previous procedure and the key message did not follow it.
    EXPECT_EQ(g_echo.message, static_cast<UINT>(WM_SIZE));

    // After the nested message, Default passes on the outer one.
    wnd.callDefault = true;
    // VK_F4 is 115, so the answer is (0x10000 + 805) ^ 1 = 0x10324. Passing on the parameters of
    // the size message would give another value.
    EXPECT_EQ(wnd.SendMessage(WM_KEYDOWN, VK_F4, 1), EchoAnswer(VK_F4, 1));
    EXPECT_EQ(g_echo.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(g_echo.wParam, static_cast<WPARAM>(VK_F4));
    // The list was not cleared between the two sends, so it holds both rounds.
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"OnKeyDown 115 1 0", "OnSize 1 1 2", "OnKeyDown 115 1 0", "OnSize 1 1 2"}));
}

// ---------------------------------------------------------------------------
// Inherited maps

class BaseMapWnd : public CWnd {
protected:
    // The handlers of both classes return different numbers, which is how the test tells which one
    // ran.
    LRESULT OnFirst(WPARAM, LPARAM) { return 1; }
    LRESULT OnSecond(WPARAM, LPARAM) { return 2; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseMapWnd, CWnd)
    ON_MESSAGE(kFirst, OnFirst)
    ON_MESSAGE(kSecond, OnSecond)
END_MESSAGE_MAP()

class DerivedMapWnd : public BaseMapWnd {
protected:
    LRESULT OnSecondDerived(WPARAM, LPARAM) { return 20; }
    LRESULT OnThird(WPARAM, LPARAM) { return 30; }
    DECLARE_MESSAGE_MAP()
};

// kSecond is found here before the base map is searched. kFirst has no entry here, so the search
// goes on to BaseMapWnd.
BEGIN_MESSAGE_MAP(DerivedMapWnd, BaseMapWnd)
    ON_MESSAGE(kSecond, OnSecondDerived)
    ON_MESSAGE(kThird, OnThird)
END_MESSAGE_MAP()

TEST(InheritedMessageMap, DerivedEntriesComeFirstAndBaseEntriesStay)
{
    RecordingParent parent;
    BaseMapWnd base;
    DerivedMapWnd derived;
    ASSERT_TRUE(base.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 1));
    ASSERT_TRUE(derived.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 2));
    const struct {
        // Held as a reference to the common base class, so the entries found depend on the
        // object's real class and not on the type used to send.
        const CWnd& wnd;
        const char* what;
        UINT message;
        // The 0 for kThird on the base window is the default answer: entries of a derived class
        // must not leak into its base.
        LRESULT result;
    } cases[] = {
        {base, "base, own entry", kFirst, 1},
        {base, "base, own entry", kSecond, 2},
        {base, "base, derived class's entry", kThird, 0},
        {derived, "derived, inherited entry", kFirst, 1},
        {derived, "derived, overridden entry", kSecond, 20},
        {derived, "derived, own entry", kThird, 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.wnd.SendMessage(c.message), c.result) << c.what;
}

// ---------------------------------------------------------------------------
// Commands and notifications from children

constexpr UINT kEditId = 11;
constexpr UINT kListId = 12;

// A WM_COMMAND (from the window itself) or WM_NOTIFY sent to a window, the
// handlers it reaches and its answer.
struct RoutingCase {
    const char* what;
    UINT message;
    UINT id;
    // Signed because the NM_ codes are negative; the EN_ codes are small positive numbers.
    int code;
    std::vector<std::string> calls;
    LRESULT result;
};

// A template because the window classes have no common base that declares calls.
template <class Wnd, std::size_t N>
void CheckRouting(Wnd& wnd, const RoutingCase (&cases)[N])
{
    for (const RoutingCase& c : cases) {
        wnd.calls.clear();
        LRESULT result = -1;
        if (c.message == WM_COMMAND) {
            // The window names itself as the sender in lParam, which the handlers that are told
            // the sender report as "self".
            result = wnd.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code), reinterpret_cast<LPARAM>(wnd.m_hWnd));
        } else {
            // The header names no sender window, only id and code. It can live on the stack, since
            // the sent message is finished before it goes out of scope.
            NMHDR hdr = {nullptr, c.id, static_cast<UINT>(c.code)};
            result = wnd.SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&hdr));
        }
        EXPECT_EQ(result, c.result) << c.what;
        // A command is answered with 0 whether or not a handler took it, so for those cases only
        // this list tells the routes apart.
        EXPECT_EQ(wnd.calls, c.calls) << c.what;
    }
}

class CommandWnd : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    void OnEditChange() { calls.push_back("OnEditChange"); }
    void OnOk() { calls.push_back("OnOk"); }
    // What is written to pResult becomes the answer of WM_NOTIFY, here 42.
    void OnListClick(NMHDR* pHdr, LRESULT* pResult)
    {
        calls.push_back("OnListClick " + std::to_string(pHdr->idFrom));
        *pResult = 42;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandWnd, CWnd)
    ON_EN_CHANGE(kEditId, OnEditChange)
    ON_COMMAND(IDOK, OnOk)
    ON_NOTIFY(NM_CLICK, kListId, OnListClick)
END_MESSAGE_MAP()

TEST(CommandMap, RoutesByIdAndCode)
{
    CommandWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxGenericWndClass(), "", WS_POPUP, {0, 0, 10, 10}, static_cast<HWND>(nullptr), 0));
    // The high word of wParam is the code. With IDOK and code 1, as an accelerator sends it, the
    // ON_COMMAND entry for code 0 does not match.
    const RoutingCase cases[] = {
        {"change of the edit", WM_COMMAND, kEditId, EN_CHANGE, {"OnEditChange"}, 0},
        {"other code of the edit", WM_COMMAND, kEditId, EN_UPDATE, {}, 0},
        {"change of another id", WM_COMMAND, kListId, EN_CHANGE, {}, 0},
        {"command", WM_COMMAND, IDOK, 0, {"OnOk"}, 0},
        {"accelerator is not a plain command", WM_COMMAND, IDOK, 1, {}, 0},
        {"click of the list", WM_NOTIFY, kListId, static_cast<int>(NM_CLICK), {"OnListClick 12"}, 42},
        {"other notification of the list", WM_NOTIFY, kListId, static_cast<int>(NM_DBLCLK), {}, 0},
        {"click of another id", WM_NOTIFY, kEditId, static_cast<int>(NM_CLICK), {}, 0},
    };
    CheckRouting(wnd, cases);
}

// Entries for every code of an id, for one code from any sender and for
// every notification: each handler may leave the message to the entries
// after it, and then to the default processing.
class AnySenderWnd : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    void OnEditChange() { calls.push_back("OnEditChange"); }
    // Takes the edit's EN_KILLFOCUS only from the window itself.
    BOOL OnEditKillFocus(HWND hWndFrom)
    {
        calls.push_back(Format("OnEditKillFocus %s", hWndFrom == m_hWnd ? "self" : "other"));
        // TRUE ends the search; FALSE leaves the message to later entries and the default
        // processing.
        return hWndFrom == m_hWnd;
    }
    // Takes every code of the list but EN_UPDATE.
    BOOL OnListCommand(UINT nCode, HWND hWndFrom)
    {
        calls.push_back(Format("OnListCommand %u %s", nCode, hWndFrom == m_hWnd ? "self" : "other"));
        // EN_UPDATE is noted in the list and then left alone, so the call shows up although the
        // default processing gives the answer.
        return nCode != EN_UPDATE;
    }
    // A right click of any sender but the edit.
    BOOL OnAnyRightClick(NMHDR* pHdr, LRESULT* pResult)
    {
        calls.push_back("OnAnyRightClick " + std::to_string(pHdr->idFrom));
        *pResult = 7;
        // For the edit, the 7 written above does not stand: the search goes on and the handler for
        // every notification replaces it with 9.
        return pHdr->idFrom != kEditId;
    }
    // Every notification but NM_RETURN.
    BOOL OnEveryNotification(NMHDR* pHdr, LRESULT* pResult)
    {
        calls.push_back("OnEveryNotification " + std::to_string(pHdr->idFrom));
        *pResult = 9;
        // When NM_RETURN is left and no entry remains, the 9 is dropped and the sender gets the
        // default answer 0.
        return pHdr->code != static_cast<UINT>(NM_RETURN);
    }
    DECLARE_MESSAGE_MAP()
};

// The order of the entries is not the whole rule. The any-code entry for the edit stands before
// its EN_CHANGE entry, yet EN_CHANGE must reach OnEditChange alone, so an entry for the exact code
// wins over one for any code.
BEGIN_MESSAGE_MAP(AnySenderWnd, CWnd)
    ON_CONTROL_ANY_CODE_EX(kListId, OnListCommand)
    ON_CONTROL_EX(EN_KILLFOCUS, kEditId, OnEditKillFocus)
    ON_CONTROL_ANY_CODE_EX(kEditId, OnListCommand)
    ON_EN_CHANGE(kEditId, OnEditChange)
    ON_NOTIFY_ANY_ID_EX(NM_RCLICK, OnAnyRightClick)
    ON_NOTIFY_ANY_EX(OnEveryNotification)
END_MESSAGE_MAP()

TEST(CommandMap, EntriesForAnyCodeOrSenderPassOnWhatTheirHandlersLeave)
{
    AnySenderWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxGenericWndClass(), "", WS_POPUP, {0, 0, 10, 10}, static_cast<HWND>(nullptr), 0));
    // The numbers in the expected texts are the codes themselves: EN_CHANGE is 768 and EN_UPDATE
    // 1024.
    const RoutingCase cases[] = {
        {"a code of the list", WM_COMMAND, kListId, EN_CHANGE, {"OnListCommand 768 self"}, 0},
        {"a code of the list left to the default", WM_COMMAND, kListId, EN_UPDATE, {"OnListCommand 1024 self"}, 0},
        {"the entry for one code comes first", WM_COMMAND, kEditId, EN_CHANGE, {"OnEditChange"}, 0},
        {"one code told the sender", WM_COMMAND, kEditId, EN_KILLFOCUS, {"OnEditKillFocus self"}, 0},
        {"another id", WM_COMMAND, IDOK, 0, {}, 0},
        {"right click of the list", WM_NOTIFY, kListId, static_cast<int>(NM_RCLICK), {"OnAnyRightClick 12"}, 7},
        {"right click of the edit, passed on", WM_NOTIFY, kEditId, static_cast<int>(NM_RCLICK),
         {"OnAnyRightClick 11", "OnEveryNotification 11"}, 9},
        {"another code", WM_NOTIFY, kListId, static_cast<int>(NM_DBLCLK), {"OnEveryNotification 12"}, 9},
        {"left to the default", WM_NOTIFY, kListId, static_cast<int>(NM_RETURN), {"OnEveryNotification 12"}, 0},
    };
    CheckRouting(wnd, cases);
}

} // namespace
