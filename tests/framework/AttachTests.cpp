// Attaching objects to windows and detaching them: PreSubclassWindow runs
// before the object sees any message on both ways of attaching, a dialog
// template's control can be bound with DDX_Control, and the object lets go
// of a destroyed window (and destroys its window when it goes first).
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "CommonControls.h"
#include "Pump.h"
#include "Recording.h"
#include "TestDialogIds.h"
#include "Wnd.h"

namespace {

// Two kinds of test object carry the checks: a picker that records its state at PreSubclassWindow
// and at its first WindowProc call, and a plain window that counts its PostNcDestroy calls and can
// refuse WM_CREATE. The tests attach them with CreateEx or, during a dialog's data exchange, with
// DDX_Control, then compare the recorded state, m_hWnd and the permanent handle map. The probe
// message below is answered with 77 by the picker's message map, so that answer shows that a
// message sent to the window reached the object.
constexpr UINT kProbe = WM_APP + 20;

// Remembers what it saw when it was attached and which message came first.
// A picker object, so that a bound template picker can be asked its date.
class FirstMessageWnd : public CDateTimeCtrl {
public:
    // These four are written by PreSubclassWindow alone, so their initial values mean that it
    // never ran.
    bool preSubclassed = false;
    HWND hWndAtPreSubclass = nullptr;
    bool permanentAtPreSubclass = false;
    DWORD styleAtPreSubclass = 0;

    UINT firstMessage = 0;
    bool seenAny = false;
    // A copy of preSubclassed taken at the first message. Reading preSubclassed after the test
    // would not tell which of the two came first.
    bool preSubclassedBeforeFirst = false;
    int probes = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only the first call records anything; later messages leave the three fields as they are.
        if (!seenAny) {
            seenAny = true;
            firstMessage = message;
            preSubclassedBeforeFirst = preSubclassed;
        }
        // Every message goes on to the base class, which finds the message map entries; without
        // this the probe would get no answer.
        return CDateTimeCtrl::WindowProc(message, wParam, lParam);
    }

protected:
    void PreSubclassWindow() override
    {
        preSubclassed = true;
        hWndAtPreSubclass = m_hWnd;
        // The handle map must already lead back to this object here, not just m_hWnd be set.
        permanentAtPreSubclass = FromHandlePermanent(m_hWnd) == this;
        styleAtPreSubclass = GetStyle();
        CDateTimeCtrl::PreSubclassWindow();
    }
    LRESULT OnProbe(WPARAM, LPARAM)
    {
        // Counting the calls as well as answering lets a test see that one sent message arrives
        // exactly once.
        ++probes;
        return 77;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FirstMessageWnd, CDateTimeCtrl)
    ON_MESSAGE(kProbe, OnProbe)
END_MESSAGE_MAP()

void ExpectAttachedBeforeFirstMessage(const FirstMessageWnd& wnd, const char* what)
{
    // The third check can hold only if the first two do; testing them separately tells which stage
    // is missing when it fails.
    EXPECT_TRUE(wnd.preSubclassed) << what;
    EXPECT_TRUE(wnd.seenAny) << what;
    EXPECT_TRUE(wnd.preSubclassedBeforeFirst) << what;
    EXPECT_EQ(wnd.hWndAtPreSubclass, wnd.m_hWnd) << what;
    EXPECT_TRUE(wnd.permanentAtPreSubclass) << what;
}

TEST(PreSubclassWindow, RunsBeforeTheFirstMessageOfACreatedWindow)
{
    RecordingParent parent;
    const struct {
        const char* what;
        LPCSTR className;
        DWORD style;
        bool child;
        UINT firstMessage;
    } cases[] = {
        // A frame window is asked for its size limits before anything else.
        {"top-level window", AfxGenericWndClass(), WS_OVERLAPPEDWINDOW, false, WM_GETMINMAXINFO},
        {"popup window", AfxGenericWndClass(), WS_POPUP | WS_BORDER, false, WM_NCCREATE},
        {"child window", AfxGenericWndClass(), WS_CHILD | WS_TABSTOP, true, WM_NCCREATE},
        {"child control", DATETIMEPICK_CLASSA, WS_CHILD | WS_TABSTOP, true, WM_NCCREATE},
    };
    // The date picker's window class must be registered before the "child control" case can create
    // one.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    // Each creation on its own, and all of them one after another in one
    // batch, which shares its hook.
    for (const bool bInBatch : {false, true}) {
        SCOPED_TRACE(bInBatch ? "in one batch" : "each on its own");
        // Empty in the first pass. In the second it lives until the end of the loop body and so
        // spans all four creations.
        std::optional<CWindowCreationBatch> batch;
        if (bInBatch)
            batch.emplace();
        for (const auto& c : cases) {
            // A new object for each case, because the first-message fields are recorded once and
            // never reset.
            FirstMessageWnd wnd;
            ASSERT_TRUE(wnd.CreateEx(0, c.className, "", c.style, {10, 10, 150, 40},
                                     c.child ? parent.m_hWnd : nullptr, c.child ? 5 : 0))
                << c.what;
            ExpectAttachedBeforeFirstMessage(wnd, c.what);
            EXPECT_EQ(wnd.firstMessage, c.firstMessage) << c.what;
            // The system may add style bits of its own, so only the requested ones are compared.
            EXPECT_EQ(wnd.styleAtPreSubclass & c.style, c.style) << c.what;
            EXPECT_EQ(wnd.SendMessage(kProbe), 77) << c.what;
        }
    }
}

TEST(PreSubclassWindow, RunsBeforeTheFirstMessageOfABoundTemplateControl)
{
    RecordingDialog dialog;
    FirstMessageWnd picker;
    dialog.onDataExchange = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_TEST_PICKER, picker); };
    bool seenDuringInit = false;
    dialog.onInitDialog = [&] {
        // The picker's own procedure still answers behind the object.
        SYSTEMTIME st = {2008, 12, 6, 13, 0, 0, 0, 0};
        // This needs the data exchange to have bound the picker already. The fields are year,
        // month, day of week and day, so 6 is Saturday and 13 the day checked below.
        picker.SetTime(&st);
        seenDuringInit = picker.seenAny;
    };
    ASSERT_TRUE(dialog.Create());
    PumpUntilIdle();

    ExpectAttachedBeforeFirstMessage(picker, "bound control");
    EXPECT_TRUE(seenDuringInit);
    EXPECT_EQ(picker.styleAtPreSubclass & (WS_CHILD | WS_TABSTOP), static_cast<DWORD>(WS_CHILD | WS_TABSTOP));
    SYSTEMTIME st = {};
    ASSERT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(st.wYear, 2008);
    EXPECT_EQ(st.wDay, 13);
}

TEST(DDX_Control, BindsTheTemplateControlOnce)
{
    RecordingDialog dialog;
    FirstMessageWnd picker;
    int exchanges = 0;
    dialog.onDataExchange = [&](CDataExchange* pDX) {
        // Creation accounts for the first exchange and UpdateData for the second.
        ++exchanges;
        DDX_Control(pDX, IDC_TEST_PICKER, picker);
    };
    ASSERT_TRUE(dialog.Create());
    const HWND hWndPicker = dialog.GetDlgItem(IDC_TEST_PICKER);
    ASSERT_NE(hWndPicker, nullptr);
    EXPECT_EQ(picker.m_hWnd, hWndPicker);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndPicker), &picker);
    // Sent through the raw handle rather than the object, so that 77 proves the window's procedure
    // leads to the picker.
    EXPECT_EQ(SendMessageA(hWndPicker, kProbe, 0, 0), 77);
    EXPECT_EQ(picker.probes, 1);

    // Exchanging again keeps the binding.
    dialog.UpdateData(TRUE);
    EXPECT_EQ(exchanges, 2);
    EXPECT_EQ(picker.m_hWnd, hWndPicker);
    EXPECT_EQ(SendMessageA(hWndPicker, kProbe, 0, 0), 77);
    EXPECT_EQ(picker.probes, 2);

    // A window has one object: another cannot take it over.
    CWnd other;
    // The refusal must leave both sides untouched: other keeps a null handle and the map still
    // names picker.
    EXPECT_FALSE(other.SubclassWindow(hWndPicker));
    EXPECT_EQ(other.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndPicker), &picker);
}

// ---------------------------------------------------------------------------
// Detaching

class LifetimeWnd : public CWnd {
public:
    int postNcDestroys = 0;
    // Makes OnCreate answer -1, on which the platform destroys the half-made window and the
    // creation fails.
    bool failCreate = false;

protected:
    int OnCreate(LPCREATESTRUCT) { return failCreate ? -1 : 0; }
    // Only counts and does not delete the object, so instances can live on the stack and be
    // inspected or reused afterwards.
    void PostNcDestroy() override { ++postNcDestroys; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LifetimeWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(Detach, DestroyedWindowLeavesTheObject)
{
    RecordingParent parent;
    LifetimeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 3));
    // Copied because m_hWnd is null once the window is gone, and the later checks need the old
    // value.
    const HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(wnd.postNcDestroys, 1);
    EXPECT_FALSE(wnd.DestroyWindow());

    // The object can be given a new window.
    ASSERT_TRUE(wnd.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 4));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    // The new id 4, where the first window had 3, shows that the object now speaks for the second
    // window.
    EXPECT_EQ(wnd.GetDlgCtrlID(), 4);
}

TEST(Detach, DestroyingTheParentDetachesItsChildren)
{
    auto parent = std::make_unique<RecordingParent>();
    LifetimeWnd child;
    RecordingDialog dialog;
    FirstMessageWnd picker;
    dialog.onDataExchange = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_TEST_PICKER, picker); };
    ASSERT_TRUE(child.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, parent.get(), 3));
    ASSERT_TRUE(dialog.Create());
    const HWND hWndChild = child.m_hWnd;
    const HWND hWndPicker = picker.m_hWnd;

    // Neither child nor picker is destroyed directly. The platform destroys child windows along
    // with their parent, and that alone must detach both objects.
    parent->DestroyWindow();
    dialog.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(child.postNcDestroys, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndChild), nullptr);
    EXPECT_EQ(picker.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndPicker), nullptr);
}

TEST(Detach, DeletingTheObjectDestroysItsWindow)
{
    RecordingParent parent;
    auto wnd = std::make_unique<LifetimeWnd>();
    ASSERT_TRUE(wnd->CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 3));
    const HWND hWnd = wnd->m_hWnd;
    // Runs the destructor while the window still exists. From here on only the copied handle can
    // be checked.
    wnd.reset();
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_TRUE(IsWindow(parent));
}

TEST(Detach, FailedCreationLeavesNoWindow)
{
    RecordingParent parent;
    LifetimeWnd wnd;
    // Must be set before CreateEx, since OnCreate runs inside that call.
    wnd.failCreate = true;
    EXPECT_FALSE(wnd.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 3));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // Looks for the id among the parent's children, which would reveal a window left behind
    // without an object.
    EXPECT_EQ(GetDlgItem(parent, 3), nullptr);

    // The same object is tried again, so the failure must not have left it in a state that blocks
    // a new window.
    wnd.failCreate = false;
    EXPECT_TRUE(wnd.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, 3));
    EXPECT_EQ(GetDlgItem(parent, 3), wnd.m_hWnd);
}

} // namespace
