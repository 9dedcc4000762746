// Reflection: what a parent receives from a child is first offered back to
// the child's object. WM_NOTIFY through ON_NOTIFY_REFLECT_EX (TRUE keeps it
// from the parent and answers the sender), WM_CTLCOLOR* through the child's
// CtlColor, WM_DRAWITEM through CButton::DrawItem.
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include <gtest/gtest.h>

#include "CommonControls.h"
#include "Controls.h"
#include "Input.h"
#include "Pump.h"
#include "Recording.h"

namespace {

// Sends notifications, colour requests and owner-draw requests through real parent and child
// windows and checks who handled them. Small control subclasses count or store what reaches them,
// while a RecordingParent logs what gets through to the parent. The notification tests compare the
// child's counter with that log, and the painting tests also read a pixel back from the screen.
// Logs and counters are cleared just before the step under test, since creating and focusing
// windows can produce messages of their own.
constexpr UINT kChildId = 21;
// The two answers differ so that the result of SendMessage shows whose value reached the sender.
constexpr LRESULT kChildAnswer = 55;
constexpr LRESULT kParentAnswer = 77;

// Counts the reflected clicks and lets the test choose, through keep, whether the parent gets them
// as well.
class ReflectingWnd : public CWnd {
public:
    BOOL keep = TRUE;
    int calls = 0;

protected:
    BOOL OnClickReflect(NMHDR*, LRESULT* pResult)
    {
        // The answer is written even when keep is FALSE. In that case the parent runs afterwards
        // and its 77 must replace this 55.
        ++calls;
        *pResult = kChildAnswer;
        return keep;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingWnd, CWnd)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClickReflect)
END_MESSAGE_MAP()

TEST(NotifyReflection, ChildDecidesWhetherTheParentSeesIt)
{
    // Declared before the child objects, so it is destroyed after them.
    RecordingParent parent;
    parent.onNotify = [](NMHDR*, LRESULT* pResult) {
        *pResult = kParentAnswer;
        return TRUE;
    };
    ReflectingWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, kChildId));
    CWnd plain; // a child window whose object has no reflection entries
    ASSERT_TRUE(plain.CreateEx(0, AfxGenericWndClass(), "", WS_CHILD, {0, 0, 10, 10}, &parent, kChildId + 1));
    // A bare system control with no C++ object behind it, so there is nothing to reflect to. It is
    // destroyed together with its parent window.
    const HWND hWndNoObject = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);

    const struct {
        const char* what;
        HWND hWndFrom;
        // Notification codes such as NM_CLICK are negative numbers held in an unsigned field,
        // hence the casts here and back to int when the log is compared.
        UINT code;
        BOOL keep;
        int childCalls;
        bool parentSees;
        LRESULT answer;
    } cases[] = {
        {"kept by the child", child, static_cast<UINT>(NM_CLICK), TRUE, 1, false, kChildAnswer},
        {"passed on by the child", child, static_cast<UINT>(NM_CLICK), FALSE, 1, true, kParentAnswer},
        {"code the child does not reflect", child, static_cast<UINT>(NM_RETURN), TRUE, 0, true, kParentAnswer},
        {"child without reflection entries", plain, static_cast<UINT>(NM_CLICK), TRUE, 0, true, kParentAnswer},
        {"child without object", hWndNoObject, static_cast<UINT>(NM_CLICK), TRUE, 0, true, kParentAnswer},
    };
    for (const auto& c : cases) {
        // Drops what window creation or the previous row left behind, so that the log holds this
        // row's message only.
        parent.log.Clear();
        child.calls = 0;
        child.keep = c.keep;
        // The id is the same in each row, even for windows created with another one, so hwndFrom
        // is what tells the senders apart.
        NMHDR hdr = {c.hWndFrom, kChildId, c.code};
        // SendMessage returns only after the handlers have run, so a header on the stack is enough
        // and the counters can be read straight away.
        EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&hdr)), c.answer) << c.what;
        EXPECT_EQ(child.calls, c.childCalls) << c.what;
        if (c.parentSees)
            EXPECT_TRUE(parent.log.Matches({{WM_NOTIFY, static_cast<int>(c.code), kChildId, c.hWndFrom}})) << c.what;
        else
            EXPECT_TRUE(parent.log.Matches({})) << c.what;
    }
}

// A real sender: the picker's own date-change notification, on a key press.
class ReflectingPicker : public CDateTimeCtrl {
public:
    BOOL keep = TRUE;
    int changes = 0;

protected:
    BOOL OnDateTimeChange(NMHDR*, LRESULT* pResult)
    {
        ++changes;
        *pResult = 0;
        return keep;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingPicker, CDateTimeCtrl)
    ON_NOTIFY_REFLECT_EX(DTN_DATETIMECHANGE, OnDateTimeChange)
END_MESSAGE_MAP()

TEST(NotifyReflection, PickerChangeByKeyIsOfferedToThePickerFirst)
{
    // Each pass builds a new parent and picker, so the date changed in one pass does not carry
    // over to the next.
    for (const BOOL keep : {TRUE, FALSE}) {
        RecordingParent parent;
        ReflectingPicker picker;
        picker.keep = keep;
        ASSERT_TRUE(picker.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 200, 34}, &parent, kChildId));
        // Key presses go to the window with the focus, so this has to come before the first
        // PressKey.
        picker.SetFocus();
        PressKey(VK_RIGHT); // selects the first field
        // Cleared after the focus change and the right arrow, so that only the effect of the up
        // arrow is measured.
        parent.log.Clear();
        picker.changes = 0;

        PressKey(VK_UP);
        EXPECT_EQ(picker.changes, 1) << "keep " << keep;
        const int change = static_cast<int>(DTN_DATETIMECHANGE);
        if (keep)
            EXPECT_TRUE(parent.log.Matches({})) << "keep " << keep;
        else
            EXPECT_TRUE(parent.log.Matches({{WM_NOTIFY, change, kChildId, picker.m_hWnd}})) << "keep " << keep;
    }
}

// ---------------------------------------------------------------------------

COLORREF PixelAt(HWND hWnd, int x, int y)
{
    // Coordinates are relative to the client area, and the window has to be visible for GetPixel
    // to find a pixel. Each GetDC needs its ReleaseDC.
    const HDC hDC = GetDC(hWnd);
    const COLORREF color = GetPixel(hDC, x, y);
    ReleaseDC(hWnd, hDC);
    return color;
}

// Records which kind of colour request arrived and answers with the brush it was given. A null
// brush means no answer, which leaves the request to the parent.
class ColorEdit : public CEdit {
public:
    HBRUSH brush = nullptr;
    std::vector<UINT> kinds;

protected:
    HBRUSH CtlColor(HDC, UINT nCtlColor)
    {
        kinds.push_back(nCtlColor);
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColorEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST(CtlColorReflection, EditPaintsWithTheBrushOfItsObject)
{
    const COLORREF red = RGB(220, 20, 30);
    // One brush serves the whole table. It is deleted after the loop, when the edits that painted
    // with it are gone.
    const HBRUSH redBrush = CreateSolidBrush(red);
    const struct {
        const char* what;
        DWORD style;
        bool giveBrush;
        // A read-only edit asks for its colours with WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT,
        // so reflection has to cover both messages.
        UINT kind;
    } cases[] = {
        {"edit", 0, true, CTLCOLOR_EDIT},
        {"read-only edit", ES_READONLY, true, CTLCOLOR_STATIC},
        {"no brush: the parent answers", 0, false, CTLCOLOR_EDIT},
    };
    for (const auto& c : cases) {
        RecordingParent parent;
        ColorEdit edit;
        edit.brush = c.giveBrush ? redBrush : nullptr;
        ASSERT_TRUE(edit.Create(WS_VISIBLE | c.style, {10, 10, 110, 40}, &parent, kChildId)) << c.what;
        edit.Invalidate();
        // UpdateWindow sends WM_PAINT directly instead of waiting for the message loop, so the
        // pixel can be read right after it.
        UpdateWindow(edit);

        // Calling back() on an empty vector is undefined, so the test stops here if no request
        // came.
        ASSERT_FALSE(edit.kinds.empty()) << c.what;
        EXPECT_EQ(edit.kinds.back(), c.kind) << c.what;
        // The middle of the 100 by 30 control, which has no text, so this pixel shows the
        // background brush.
        const COLORREF pixel = PixelAt(edit, 50, 15);
        if (c.giveBrush)
            EXPECT_EQ(pixel, red) << c.what;
        else
            EXPECT_NE(pixel, red) << c.what;
    }
    DeleteObject(redBrush);
}

class OwnerDrawButton : public CButton {
public:
    std::vector<DRAWITEMSTRUCT> seen;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        // Copies the structure because the pointer is only good during the call. The stored hDC
        // must not be drawn with later.
        seen.push_back(*lpDrawItemStruct);
        const HBRUSH brush = CreateSolidBrush(RGB(10, 200, 40));
        FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem, brush);
        DeleteObject(brush);
    }
};

TEST(DrawItemReflection, OwnerDrawnButtonDrawsItself)
{
    RecordingParent parent;
    OwnerDrawButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, {10, 10, 90, 40}, &parent, kChildId));
    button.Invalidate();
    UpdateWindow(button);

    ASSERT_FALSE(button.seen.empty());
    const DRAWITEMSTRUCT& dis = button.seen.back();
    EXPECT_EQ(dis.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(dis.CtlID, kChildId);
    EXPECT_EQ(dis.hwndItem, button.m_hWnd);
    // (40, 15) is the middle of the 80 by 30 button, so the green has to come from the fill in
    // DrawItem.
    EXPECT_EQ(PixelAt(button, 40, 15), RGB(10, 200, 40));
}

} // namespace
