// A not-supported exception raised in a message handler is caught by the
// dispatch, reported ("An unsupported operation was attempted.") and the
// message answered with 0; the window goes on working. Any other exception
// is caught too, unreported, and fails its message (-1 from WM_CREATE): none
// may unwind through the platform's frames.
#include <windows.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Exception.h"
#include "Pump.h"
#include "Recording.h"
#include "Wnd.h"

namespace {

// Windows whose handlers throw on demand are driven by sent and posted messages, by creation and
// by destruction, while a scoped reporter collects in a vector what the dispatch reports. After
// each throw the tests look at the answer, the reports and the state of the window, then use the
// window again where it still exists. Reporters form a stack by scope: the innermost living one
// receives the report, and the one outside it takes over again when it ends.
constexpr UINT kMaybeThrow = WM_APP + 30;
constexpr char kNotSupported[] = "An unsupported operation was attempted.";

class ThrowingWnd : public CWnd {
public:
    // Counts only the calls that ran to their end, because the throw comes before the increment.
    int handled = 0;

protected:
    // wParam 1 throws; otherwise the answer is 5.
    LRESULT OnMaybeThrow(WPARAM wParam, LPARAM)
    {
        if (wParam == 1)
            AfxThrowNotSupportedException();
        ++handled;
        return 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingWnd, CWnd)
    ON_MESSAGE(kMaybeThrow, OnMaybeThrow)
END_MESSAGE_MAP()

TEST(NotSupportedException, ReportedAndAnsweredWithZero)
{
    RecordingParent parent;
    ThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 1));
    std::vector<std::string> reports;
    // Declared after the vector it writes to, so it is destroyed first and its callback never
    // refers to a dead vector.
    CScopedExceptionReporter reporter([&](const char* pszMessage) { reports.push_back(pszMessage); });

    const struct {
        const char* what;
        WPARAM wParam;
        bool posted;
        // A posted message has no sender to receive an answer; there the 0 serves only to predict
        // that no handler finished.
        LRESULT answer;
        std::vector<std::string> reports;
    } cases[] = {
        {"sent, no error", 0, false, 5, {}},
        {"sent, throws", 1, false, 0, {kNotSupported}},
        {"posted, throws", 1, true, 0, {kNotSupported}},
        {"sent again after a throw", 0, false, 5, {}},
    };
    for (const auto& c : cases) {
        reports.clear();
        // The counter runs on across the cases: 1 after the first, still 1 after both throws, 2
        // after the last. Only the difference belongs to one case.
        const int handledBefore = wnd.handled;
        if (c.posted) {
            wnd.PostMessage(kMaybeThrow, c.wParam);
            // The posted message is dispatched in here, so the throw must be caught within the
            // pump for the test to go on.
            PumpUntilIdle();
        } else {
            EXPECT_EQ(wnd.SendMessage(kMaybeThrow, c.wParam), c.answer) << c.what;
        }
        EXPECT_EQ(reports, c.reports) << c.what;
        // The expected answer doubles as a flag: 5 means the handler finished once, 0 that it was
        // cut short.
        EXPECT_EQ(wnd.handled - handledBefore, c.answer != 0 ? 1 : 0) << c.what;
    }
}

TEST(NotSupportedException, ReportersNest)
{
    RecordingParent parent;
    ThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 1));
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    CScopedExceptionReporter outerReporter([&](const char* p) { outer.push_back(p); });
    {
        CScopedExceptionReporter innerReporter([&](const char* p) { inner.push_back(p); });
        // Both reporters are alive here, yet only the inner one may be told.
        wnd.SendMessage(kMaybeThrow, 1);
    }
    EXPECT_EQ(inner, std::vector<std::string>{kNotSupported});
    EXPECT_TRUE(outer.empty());
    // The inner reporter has ended with its scope, so the same throw now reaches the outer one and
    // inner stays at one entry.
    wnd.SendMessage(kMaybeThrow, 1);
    EXPECT_EQ(outer, std::vector<std::string>{kNotSupported});
    EXPECT_EQ(inner.size(), 1u);
}

// Raises what it is given, in WM_CREATE, in kMaybeThrow or once its window
// is gone; kMaybeThrow answers 5.
class AnyThrowingWnd : public CWnd {
public:
    // Each of these is called only when set, so an object with none of them behaves like an
    // ordinary window.
    std::function<void()> raiseOnCreate;
    std::function<void()> raise;
    std::function<void()> raiseAfterDestroy;

protected:
    void PostNcDestroy() override
    {
        if (raiseAfterDestroy)
            raiseAfterDestroy();
    }
    int OnCreate(LPCREATESTRUCT)
    {
        if (raiseOnCreate)
            raiseOnCreate();
        // Passes WM_CREATE on to the previous procedure and returns its answer, so creation
        // succeeds unless the raise above cut it short.
        return static_cast<int>(Default());
    }
    LRESULT OnMaybeThrow(WPARAM, LPARAM)
    {
        if (raise)
            raise();
        return 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AnyThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(kMaybeThrow, OnMaybeThrow)
END_MESSAGE_MAP()

TEST(OtherExceptions, AreCaughtUnreportedAndFailTheirMessage)
{
    RecordingParent parent;
    std::vector<std::string> reports;
    CScopedExceptionReporter reporter([&](const char* pszMessage) { reports.push_back(pszMessage); });
    const struct {
        const char* what;
        std::function<void()> raise;
    } cases[] = {
        {"std::bad_alloc", [] { throw std::bad_alloc(); }},
        {"std::runtime_error", [] { throw std::runtime_error("broken"); }},
        {"an int", [] { throw 7; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnyThrowingWnd failing;
        // Set before CreateEx because WM_CREATE is sent during that call.
        failing.raiseOnCreate = c.raise;
        EXPECT_FALSE(failing.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 1));
        EXPECT_EQ(failing.m_hWnd, nullptr);

        AnyThrowingWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 2));
        // Set only after the creation, so that this window exists and just its mapped message
        // fails.
        wnd.raise = c.raise;
        EXPECT_EQ(wnd.SendMessage(kMaybeThrow), 0);
        wnd.PostMessage(kMaybeThrow);
        PumpUntilIdle();
        wnd.raise = nullptr;
        EXPECT_EQ(wnd.SendMessage(kMaybeThrow), 5) << "the window goes on working";

        wnd.raiseAfterDestroy = c.raise;
        const HWND hWnd = wnd.m_hWnd;
        // The throw comes from PostNcDestroy, in the middle of the destruction. The call must
        // still report success and the object must still be detached.
        EXPECT_TRUE(wnd.DestroyWindow());
        EXPECT_FALSE(IsWindow(hWnd));
        EXPECT_EQ(wnd.m_hWnd, nullptr) << "the object let go of its window";
        // Covers the four throws of this case: on creation, sent, posted and after destruction.
        EXPECT_TRUE(reports.empty());
    }
}

} // namespace
