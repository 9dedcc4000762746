// The themed look before Vista (this program is told it runs on Windows XP):
// the narrow owner-drawn button, the border that comes with a bitmap, and
// the client area that grows to match it.
#include <windows.h>

#include <commctrl.h>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "LookScreenshot.h"
#include "Probes.h"
#include "Pump.h"
#include "Recording.h"
#include "Tempicor.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"
#include "TempicorTestHelpers.h"

namespace {

constexpr UINT kId = 1000;
constexpr UINT kNormal = 130;
constexpr UINT kDisabled = 131;

// Whether the program runs as Windows XP is settled outside the fixture, and IsVistaOrLater caches
// its first successful answer, so SetUp can do no more than stop a test that was started the wrong
// way.
class BeforeVista : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(IsVistaOrLater()) << "run with the Windows XP version"; }
    // -1 means not yet determined, so the next IsThemed call asks the system again instead of
    // inheriting the look of this test.
    void TearDown() override { theThemeApi.m_nThemed = -1; }

    RecordingParent parent;
};

TEST_F(BeforeVista, NarrowButtonAndEditOnePixelIn)
{
    ScopedThemed themed(1);
    CTempicor control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 36}, &parent, kId));
    ASSERT_NE(control.GetButton(), nullptr) << "own drop-down mode before Vista";
    EXPECT_EQ(control.GetButton()->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    RECT client = {};
    control.GetClientRect(&client);
    // The window is 124 by 26 (134 - 10 and 36 - 10); 2 pixels off each side leave 120 by 22. The
    // child rectangles below are measured in this client area.
    ASSERT_EQ(client, (RECT{0, 0, 120, 22})) << "the picker's client edge takes 2 pixels a side";

    // The edit child ends at x = 104, exactly where the button starts, so the two neither overlap
    // nor leave a gap. The button takes the last 16 pixels (104 to 120) over the full height of
    // 22.
    EXPECT_EQ(RectIn(*control.GetEditCtrl(), control), (RECT{1, 2, 104, 18}));
    EXPECT_EQ(RectIn(*control.GetButton(), control), (RECT{104, 0, 120, 22}));
}

// With a bitmap the edit child has a 2-pixel inset of its own; its client
// area still holds a whole line of text.
TEST_F(BeforeVista, EditWithTheBitmapInsetStillHoldsALineOfText)
{
    ScopedThemed themed(1);
    CTempicor control;
    control.SetButtonBitmaps(kNormal, kDisabled);
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 36}, &parent, kId));
    control.SetWindowText("12/13/2008");
    RECT editClient = {};
    control.GetEditCtrl()->GetClientRect(&editClient);
    SIZE text = {};
    {
        const HDC dc = GetDC(control.GetEditCtrl()->m_hWnd);
        // A device context fresh from GetDC carries the system font, so the text would be measured
        // in the wrong font without this selection. The old font goes back in before the release.
        const HGDIOBJ old = SelectObject(dc, control.GetEditCtrl()->GetFont());
        // The count must match the string: ten digits, a colon and a slash make 12.
        GetTextExtentPoint32A(dc, "0123456789:/", 12, &text);
        SelectObject(dc, old);
        ReleaseDC(control.GetEditCtrl()->m_hWnd, dc);
    }
    EXPECT_GE(editClient.bottom - editClient.top, text.cy);
    RECT edit = RectIn(*control.GetEditCtrl(), control);
    RECT client = {};
    control.GetClientRect(&client);
    EXPECT_GE(edit.top, client.top);
    EXPECT_LE(edit.bottom, client.bottom);
}

// One look and bitmap combination with the frame that must come out of it.
struct InsetCase {
    const char* name;
    int nThemed;
    UINT nIDBitmap;
    bool border; // WS_BORDER on the control
    int inset;   // pixels the client area grows on every side
    friend void PrintTo(const InsetCase& c, std::ostream* os) { *os << c.name; }
};

// The second and third rows each drop one condition of the first, the bitmap or the theme. Border
// and inset need both together.
const InsetCase kInsetCases[] = {
    {"ThemedWithBitmap", 1, kNormal, true, 2},
    {"ThemedWithoutBitmap", 1, 0, false, 0},
    {"ClassicWithBitmap", 0, kNormal, false, 0},
};

class ClientInset : public BeforeVista, public testing::WithParamInterface<InsetCase> {};

TEST_P(ClientInset, GrowsOnlyWithTheBitmapBorder)
{
    const InsetCase& c = GetParam();
    ScopedThemed themed(c.nThemed);
    CTempicor control;
    // The id is given before the window exists, so creation itself has to add the border and work
    // out the larger client area.
    control.SetButtonBitmaps(c.nIDBitmap, 0);
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 36}, &parent, kId));
    EXPECT_EQ((control.GetStyle() & WS_BORDER) != 0, c.border);
    RECT expected = PlainPickerClient(control);
    // InflateRect moves all four sides outwards: an inset of 2 makes the expected client area 4
    // pixels wider and 4 higher, and 0 leaves it as it is.
    InflateRect(&expected, c.inset, c.inset);
    EXPECT_EQ(ClientInWindow(control), expected);
}

INSTANTIATE_TEST_SUITE_P(Looks, ClientInset, testing::ValuesIn(kInsetCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Switches the bitmap off and on again on a living window, where the frame has to be recalculated
// in both directions, unlike the cases above that settle it at creation.
TEST_F(BeforeVista, BorderFollowsTheBitmap)
{
    ScopedThemed themed(1);
    CTempicor control;
    control.SetButtonBitmaps(kNormal, kDisabled);
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 36}, &parent, kId));
    ASSERT_NE(control.GetStyle() & WS_BORDER, 0u);
    ASSERT_NE(control.GetButton()->GetBitmap(), nullptr);

    // Without a bitmap the border goes, and the frame is worked out anew.
    EXPECT_TRUE(control.SetButtonBitmaps(0, kDisabled));
    EXPECT_EQ(control.GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(control.GetButton()->GetBitmap(), nullptr);
    // Both style bits have to go: a button left with BS_BITMAP but no image would have nothing to
    // show.
    EXPECT_EQ(control.GetButton()->GetStyle() & (BS_BITMAP | BS_CENTER), 0u);
    EXPECT_EQ(ClientInWindow(control), PlainPickerClient(control));

    EXPECT_TRUE(control.SetButtonBitmaps(kNormal, kDisabled));
    EXPECT_NE(control.GetStyle() & WS_BORDER, 0u);
    RECT expected = PlainPickerClient(control);
    InflateRect(&expected, 2, 2);
    EXPECT_EQ(ClientInWindow(control), expected);
}

// Here the caller asked for WS_BORDER itself. In the classic look the control must not treat that
// border as its own, so it survives both setting and removing the bitmap.
TEST_F(BeforeVista, ClassicLeavesTheBorderAlone)
{
    CTempicor control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_BORDER, {10, 10, 134, 36}, &parent, kId));
    // No look is forced in this test, so the answer comes from IsThemed's real query. A themed
    // process stops here, since the remaining checks hold just for the classic look.
    ASSERT_FALSE(theThemeApi.IsThemed());
    control.SetButtonBitmaps(kNormal, kDisabled);
    control.SetButtonBitmaps(0, kDisabled);
    EXPECT_NE(control.GetStyle() & WS_BORDER, 0u);
}

// A plain TEST has no fixture, so the check of the Windows version is repeated here. An empty
// result counts as a picture that was not saved.
TEST(LookScreenshots, ThemedBeforeVista)
{
    ASSERT_FALSE(IsVistaOrLater());
    ScopedThemed themed(1);
    EXPECT_NE(SaveLookScreenshot("look-themed-before-vista"), "");
}

} // namespace
