// The message loop offers each message to PreTranslateMessage of the target
// window's object and then of each parent's, up to the top-level window;
// the first that returns TRUE consumes it.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Input.h"
#include "Pump.h"
#include "Wnd.h"

namespace {

// Three nested windows of this type write their names into one shared trace as a key message is
// offered to them, and the handler of the window that finally gets it adds an entry of its own.
// The order of the entries thus shows the path of the key from grandchild to top, and a missing
// "handles" entry shows that someone consumed it. The trace is held by reference and must outlive
// the windows.
class ChainWnd : public CWnd {
public:
    ChainWnd(const char* name, std::vector<std::string>& trace) : m_name(name), m_trace(trace) {}
    bool consume = false;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Other messages pass without a trace entry; otherwise paint, focus or character messages
        // would mix into the expected order.
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        m_trace.push_back(m_name);
        return consume;
    }

protected:
    void OnKeyDown(UINT, UINT, UINT) { m_trace.push_back(m_name + " handles"); }
    DECLARE_MESSAGE_MAP()

private:
    std::string m_name;
    std::vector<std::string>& m_trace;
};

BEGIN_MESSAGE_MAP(ChainWnd, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

enum class Delivery { Posted, RealKey };

TEST(PreTranslateMessage, OfferedFromTheTargetUpToTheTopLevel)
{
    const struct {
        const char* what;
        // When false, the middle window is a bare one with no object; the walk must step over it
        // and still reach top.
        bool childHasObject;
        const char* consumer; // "top", "child", "grandchild" or null
        std::vector<std::string> trace;
    } cases[] = {
        {"nobody consumes", true, nullptr, {"grandchild", "child", "top", "grandchild handles"}},
        {"the child consumes", true, "child", {"grandchild", "child"}},
        {"the top-level consumes", true, "top", {"grandchild", "child", "top"}},
        {"the target consumes", true, "grandchild", {"grandchild"}},
        {"a window without object between", false, nullptr, {"grandchild", "top", "grandchild handles"}},
    };
    // Both ways must give the same trace: a message posted straight to the window, and a key press
    // that the system sends to whichever window has the focus.
    for (const Delivery delivery : {Delivery::Posted, Delivery::RealKey}) {
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (delivery == Delivery::Posted ? ", posted" : ", real key");
            std::vector<std::string> trace;
            // Declared from the outside in, so they are destroyed from the inside out, all before
            // the trace they write to.
            ChainWnd top("top", trace);
            ChainWnd child("child", trace);
            ChainWnd grandchild("grandchild", trace);
            top.consume = c.consumer != nullptr && std::string(c.consumer) == "top";
            child.consume = c.consumer != nullptr && std::string(c.consumer) == "child";
            grandchild.consume = c.consumer != nullptr && std::string(c.consumer) == "grandchild";

            ASSERT_TRUE(top.CreateEx(0, AfxGenericWndClass(), "Chain", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     {50, 50, 350, 250}, static_cast<HWND>(nullptr), 0));
            HWND hWndChild = nullptr;
            if (c.childHasObject) {
                ASSERT_TRUE(child.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD | WS_VISIBLE,
                                           {10, 10, 200, 150}, &top, 1));
                hWndChild = child;
            } else {
                // The same place and size as the other branch: the rectangle from 10,10 to 200,150
                // is 190 wide and 140 high. For a child window the menu argument carries its id.
                hWndChild = CreateWindowExA(0, AfxGenericWndClass(), "", WS_CHILD | WS_VISIBLE, 10, 10,
                                            190, 140, top, reinterpret_cast<HMENU>(1), nullptr, nullptr);
            }
            ASSERT_TRUE(grandchild.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD | WS_VISIBLE,
                                            {10, 10, 100, 60}, hWndChild, 2));
            // Drains what creation and activation left in the queue before the key is sent.
            PumpUntilIdle();

            if (delivery == Delivery::Posted) {
                // The 1 in lParam is a repeat count of one. No focus is needed, as the message
                // names its target.
                grandchild.PostMessage(WM_KEYDOWN, 'A', 1);
                PumpUntilIdle();
            } else {
                // A real key goes to the focused window, so the focus must be moved before the
                // press.
                grandchild.SetFocus();
                PressKey('A');
            }
            EXPECT_EQ(trace, c.trace) << what;
            // No object owns the bare window, so it is destroyed by hand. Its grandchild goes with
            // it.
            if (!c.childHasObject)
                DestroyWindow(hWndChild);
        }
    }
}

} // namespace
