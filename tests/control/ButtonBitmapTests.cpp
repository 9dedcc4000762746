// The drop-down button's bitmaps (130 normal, 131 disabled): which image
// the button shows, who frees the images, and the control's own painting
// of the bitmap over the picker's button in native drop-down mode.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildLayout.h"
#include "FaultCounter.h"
#include "GdiCheck.h"
#include "Input.h"
#include "ParamNames.h"
#include "LookOverride.h"
#include "LookScreenshot.h"
#include "PickerButtonStandIn.h"
#include "Probes.h"
#include "Pump.h"
#include "Recording.h"
#include "Screenshot.h"
#include "Tempicor.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"
#include "TempicorTestHelpers.h"
#include "ThreadWindows.h"
#include "ThemeStandIn.h"

namespace {

constexpr UINT kId = 1000;
constexpr UINT kNormal = 130;
constexpr UINT kDisabled = 131;
constexpr UINT kNoSuchBitmap = 999;
// The styles a button carries while it shows a bitmap. The tests compare under this mask, so both
// bits must be set or both clear.
constexpr DWORD kBitmapStyles = BS_BITMAP | BS_CENTER;

class ButtonBitmaps : public testing::Test {
protected:
    void SetUp() override
    {
        // The two resources are the 13 x 12 drawings and tell apart.
        ASSERT_EQ(ReadResourceBitmap(kNormal).width, 13);
        ASSERT_EQ(ReadResourceBitmap(kNormal).height, 12);
        // Shown tells the two images apart by their pixels, so identical resources would make its
        // answers meaningless.
        ASSERT_NE(ReadResourceBitmap(kNormal), ReadResourceBitmap(kDisabled));
    }
    void TearDown() override { theThemeApi.m_nThemed = -1; }

    // A fatal assertion returns from this helper alone, not from the test that called it;
    // NativePaint wraps the call so that its SetUp stops too.
    void Create(CTempicor& control, DWORD extraStyle = 0)
    {
        ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP | extraStyle, {10, 10, 134, 36},
                                   &parent, kId));
        PumpUntilIdle();
    }

    // Needs the button child. In native drop-down mode GetButton returns null, so tests that cover
    // that mode check it first.
    static HBITMAP Image(const CTempicor& control) { return control.GetButton()->GetBitmap(); }

    // 130, 131, or 0 for no image (or one that is neither).
    static UINT Shown(const CTempicor& control)
    {
        // Compares pixels rather than handles, because a handle says nothing about which resource
        // the image was loaded from.
        const BitmapPixels shown = ReadBitmapPixels(Image(control));
        if (shown == ReadResourceBitmap(kNormal))
            return kNormal;
        if (shown == ReadResourceBitmap(kDisabled))
            return kDisabled;
        return 0;
    }

    RecordingParent parent;
};

TEST_F(ButtonBitmaps, IdsGivenBeforeTheWindowExistsTakeEffectAtCreation)
{
    CTempicor control;
    EXPECT_TRUE(control.SetButtonBitmaps(kNormal, kDisabled));
    EXPECT_EQ(control.GetBitmapId(), kNormal);
    EXPECT_EQ(control.GetDisabledBitmapId(), kDisabled);
    Create(control);
    ASSERT_NE(control.GetButton(), nullptr);
    EXPECT_EQ(Shown(control), kNormal);
    // Masked and compared with the whole mask, so that one of the two styles alone does not pass.
    EXPECT_EQ(control.GetButton()->GetStyle() & kBitmapStyles, kBitmapStyles);
    EXPECT_EQ(control.GetStyle() & WS_BORDER, 0u) << "the classic look adds no border";
}

// A pair of ids, a series of enable and disable calls, and the id of the picture that must be left
// in the button.
struct ShownCase {
    const char* name;
    UINT nIDNormal;
    UINT nIDDisabled;
    std::vector<BOOL> enableSteps; // applied in order after the ids are set
    UINT shown;
    friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
};

// The disabled bitmap is an addition to the normal one: without its id a disabled control keeps
// the normal picture, and without the normal id there is no picture in either state.
const ShownCase kShownCases[] = {
    {"EnabledShowsNormal", kNormal, kDisabled, {}, kNormal},
    {"DisabledShowsDisabledBitmap", kNormal, kDisabled, {FALSE}, kDisabled},
    {"EnabledAgainShowsNormal", kNormal, kDisabled, {FALSE, TRUE}, kNormal},
    {"DisabledWithoutDisabledIdShowsNormal", kNormal, 0, {FALSE}, kNormal},
    {"NoNormalIdShowsNothing", 0, kDisabled, {}, 0},
    {"NoNormalIdShowsNothingWhenDisabled", 0, kDisabled, {FALSE}, 0},
};

class ShownBitmap : public ButtonBitmaps, public testing::WithParamInterface<ShownCase> {};

TEST_P(ShownBitmap, FollowsTheIdsAndTheEnabledState)
{
    const ShownCase& c = GetParam();
    CTempicor control;
    // Created without ids, so here they reach a button that already exists, the opposite order to
    // the test above.
    Create(control);
    EXPECT_TRUE(control.SetButtonBitmaps(c.nIDNormal, c.nIDDisabled));
    for (BOOL bEnable : c.enableSteps)
        control.EnableWindow(bEnable);
    EXPECT_EQ(Shown(control), c.shown);
    // Shown also returns 0 for an image it does not recognise, so the absence of an image needs
    // its own check.
    if (c.shown == 0) {
        EXPECT_EQ(Image(control), nullptr);
    }
    EXPECT_EQ(control.GetButton()->GetStyle() & kBitmapStyles, c.shown != 0 ? kBitmapStyles : 0);
}

INSTANTIATE_TEST_SUITE_P(States, ShownBitmap, testing::ValuesIn(kShownCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ButtonBitmaps, RemovingTheBitmapFreesItsImage)
{
    CTempicor control;
    control.SetButtonBitmaps(kNormal, kDisabled);
    Create(control);
    // The handle is kept before the removal, because afterwards the button can no longer name the
    // image that should have been freed.
    const HBITMAP hImage = Image(control);
    ASSERT_NE(hImage, nullptr);

    EXPECT_TRUE(control.SetButtonBitmaps(0, kDisabled));
    EXPECT_EQ(Image(control), nullptr);
    EXPECT_TRUE(IsDeletedGdiObject(hImage));
    EXPECT_EQ(control.GetButton()->GetStyle() & kBitmapStyles, 0u);
    EXPECT_EQ(control.GetDisabledBitmapId(), kDisabled) << "kept, without effect";
}

// Ids that must be refused, and the enabled state in which they are tried. The rows run in a loop
// inside one test, with SCOPED_TRACE naming the row that fails.
struct FailureCase {
    const char* name;
    UINT nIDNormal;
    UINT nIDDisabled;
    BOOL bEnabled;
};

// Ids of which one is not in the program.
const FailureCase kFailureCases[] = {
    {"unknown normal id", kNoSuchBitmap, 0, TRUE},
    {"unknown disabled id", kNormal, kNoSuchBitmap, TRUE},
    {"unknown disabled id while disabled", kNormal, kNoSuchBitmap, FALSE},
};

struct LookCase {
    const char* name;
    bool bThemed;
    bool bVista;
    friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

// The first two looks have a button child; the themed Vista look leaves the button to the picker,
// so there just the ids, the style and the client area can be compared.
const LookCase kLooks[] = {
    {"Classic", false, true},
    {"ThemedBeforeVista", true, false},
    {"ThemedVista", true, true},
};

class UnknownBitmap : public ButtonBitmaps, public testing::WithParamInterface<LookCase> {};

// A refused call changes nothing: ids, picture, button and frame (the look
// before Vista would grow its border), in every look.
TEST_P(UnknownBitmap, ChangesNothing)
{
    const LookCase& look = GetParam();
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.name);
        // Declared before the control and so destroyed after it: the control lives its whole life
        // under the same look.
        LookOverride lookOverride(look.bThemed, look.bVista);
        CTempicor control;
        control.SetButtonBitmaps(0, 0);
        Create(control);
        control.EnableWindow(c.bEnabled);
        PumpUntilIdle();
        // Null stands for "no button child" here; the later comparisons are skipped in that case.
        const HBITMAP hImage = control.GetButton() != nullptr ? Image(control) : nullptr;
        const DWORD buttonStyle = control.GetButton() != nullptr ? control.GetButton()->GetStyle() : 0;
        const DWORD style = control.GetStyle();
        RECT clientBefore = {};
        control.GetClientRect(&clientBefore);

        // In two of the rows the normal id is valid and just the disabled one is unknown. The pair
        // must be refused as a whole, even while the control is enabled and would not show the
        // disabled bitmap yet.
        EXPECT_FALSE(control.SetButtonBitmaps(c.nIDNormal, c.nIDDisabled));
        // Gives queued messages the chance to arrive, so that a late change of the frame would be
        // noticed too.
        PumpUntilIdle();
        EXPECT_EQ(control.GetBitmapId(), 0u);
        EXPECT_EQ(control.GetDisabledBitmapId(), 0u);
        EXPECT_EQ(control.GetStyle(), style);
        RECT client = {};
        control.GetClientRect(&client);
        EXPECT_EQ(client, clientBefore);
        if (control.GetButton() != nullptr) {
            EXPECT_EQ(Image(control), hImage);
            EXPECT_EQ(control.GetButton()->GetStyle(), buttonStyle);
        }

        // Nor does it take away the ids that were given before.
        ASSERT_TRUE(control.SetButtonBitmaps(kNormal, kDisabled));
        const HBITMAP hShown = control.GetButton() != nullptr ? Image(control) : nullptr;
        // Measured again, because in the themed look before Vista the bitmap just accepted adds a
        // border and changes the client area; the first measurement no longer applies.
        control.GetClientRect(&clientBefore);
        EXPECT_FALSE(control.SetButtonBitmaps(c.nIDNormal, c.nIDDisabled));
        EXPECT_EQ(control.GetBitmapId(), kNormal);
        EXPECT_EQ(control.GetDisabledBitmapId(), kDisabled);
        control.GetClientRect(&client);
        EXPECT_EQ(client, clientBefore);
        if (control.GetButton() != nullptr) {
            EXPECT_EQ(Image(control), hShown);
            // An equal handle does not prove that the image still exists: the refused call could
            // have freed it and left the stale handle in the button.
            EXPECT_FALSE(IsDeletedGdiObject(hShown));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, UnknownBitmap, testing::ValuesIn(kLooks),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The two orders in which window and object can end; the last image must be freed in both.
enum class Ending { WindowDestroyedFirst, ObjectDeletedWithItsWindow };

class NoAccumulation : public ButtonBitmaps, public testing::WithParamInterface<Ending> {};

TEST_P(NoAccumulation, EveryReplacedImageIsFreed)
{
    // Held by pointer so that the test decides when the object is deleted and can look at the
    // image handle afterwards.
    auto control = std::make_unique<CTempicor>();
    control->SetButtonBitmaps(kNormal, kDisabled);
    Create(*control);

    HBITMAP hCurrent = Image(*control);
    int replaced = 0;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        for (BOOL bEnable : {FALSE, TRUE}) {
            control->EnableWindow(bEnable);
            const HBITMAP hNew = Image(*control);
            ASSERT_NE(hNew, nullptr);
            // With the same handle nothing was visibly replaced, and the check below would demand
            // that the image in use be deleted.
            if (hNew == hCurrent)
                continue;
            // Fatal, so the first image left behind ends the test instead of repeating the failure
            // for the remaining cycles.
            ASSERT_TRUE(IsDeletedGdiObject(hCurrent)) << "cycle " << cycle;
            hCurrent = hNew;
            ++replaced;
        }
    }
    // 1000 cycles of two steps make 2000 changes at most, so this asks for a new image in every
    // single step and shows that the loop did not pass by skipping.
    EXPECT_GE(replaced, 2000) << "every enabling and disabling loads the bitmap anew";
    // The counterpart to the check in the loop: the image now in the button must still be alive.
    EXPECT_EQ(GetObjectType(hCurrent), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(Shown(*control), kNormal);

    // The image left in the button goes with the control.
    if (GetParam() == Ending::WindowDestroyedFirst)
        control->DestroyWindow();
    // If the window still exists, the destructor of the object destroys it. Either way both are
    // gone after this line, while hCurrent remains as a plain value to test.
    control.reset();
    EXPECT_TRUE(IsDeletedGdiObject(hCurrent));
}

INSTANTIATE_TEST_SUITE_P(Endings, NoAccumulation,
                         testing::Values(Ending::WindowDestroyedFirst,
                                         Ending::ObjectDeletedWithItsWindow),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param == Ending::WindowDestroyedFirst
                                                    ? "WindowDestroyedFirst"
                                                    : "ObjectDeletedWithItsWindow");
                         });

// A parent may destroy the control from inside what the control tells it
// while it closes its calendar or loses the focus, the control's own
// handlers still running below; the button's bitmap and its arrow font go
// with the window all the same, and nothing faults.
struct DestroyingCase {
    const char* name;
    // Compared with the code of each WM_NOTIFY from the control; other notifications pass by
    // without effect.
    UINT code; // the notification on which the parent destroys the control
    bool bOpenFirst;
    // A plain function pointer, which is enough because the lambdas in the table capture nothing;
    // what they need comes in as arguments.
    void (*act)(CTempicor& control, RecordingParent& parent);
    friend void PrintTo(const DestroyingCase& c, std::ostream* os) { *os << c.name; }
};

void ClickTheButtonCommand(CTempicor& control, RecordingParent&)
{
    // Sends the command that a click produces, with the button's id in the low word and BN_CLICKED
    // in the high word, so no mouse position is involved. SendMessage returns after the control
    // has handled it. The same command opens the calendar and, sent again, closes it.
    control.SendMessage(WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(control.GetButton()->m_hWnd));
}

const DestroyingCase kDestroyingCases[] = {
    {"close-up of a click of the button", DTN_CLOSEUP, true, &ClickTheButtonCommand},
    {"close-up of Escape", DTN_CLOSEUP, true,
     [](CTempicor& control, RecordingParent&) { control.SendMessage(UWM_CLOSECALENDAR, 1, 0); }},
    {"close-up of cancel mode", DTN_CLOSEUP, true,
     [](CTempicor& control, RecordingParent&) { control.SendMessage(WM_CANCELMODE); }},
    // Disabling cancels the mode first; the enable handler then reloads the
    // button's bitmap, of a control that is gone.
    {"close-up of disabling", DTN_CLOSEUP, true,
     [](CTempicor& control, RecordingParent&) { control.EnableWindow(FALSE); }},
    {"kill-focus of the focus moving away", NM_KILLFOCUS, false,
     [](CTempicor&, RecordingParent& parent) { parent.SetFocus(); }},
    {"kill-focus of the focus moving away while open", NM_KILLFOCUS, true,
     [](CTempicor&, RecordingParent& parent) { parent.SetFocus(); }},
    // The focused edit child is disabled inside the enable handler.
    {"kill-focus of disabling", NM_KILLFOCUS, false,
     [](CTempicor& control, RecordingParent&) { control.EnableWindow(FALSE); }},
    {"kill-focus of the read-only switch", NM_KILLFOCUS, false,
     [](CTempicor& control, RecordingParent&) {
         // The read-only style has to be set before the disabling, so that the enable handler
         // already finds it.
         control.ModifyStyle(0, CTempicor::kReadOnlyStyle);
         control.EnableWindow(FALSE);
     }},
};

class DestroyedFromAHandler : public ButtonBitmaps,
                              public testing::WithParamInterface<DestroyingCase> {};

// The parent's notification handler destroys the window while the control's own call is still
// running. The test keeps the handles of the bitmap and the font beforehand, triggers the
// notification, and then checks that both were freed, that nothing faulted and that no window was
// left behind.
TEST_P(DestroyedFromAHandler, TakesTheButtonsBitmapAndFontAlong)
{
    const DestroyingCase& c = GetParam();
    // Taken before the control exists, so the comparison at the end covers its child windows and
    // the calendar as well.
    const int windowsBefore = CountThreadWindows();
    auto control = std::make_unique<CTempicor>();
    control->SetButtonBitmaps(kNormal, kDisabled);
    Create(*control);
    control->SetFocus();
    PumpUntilIdle();
    // The kill-focus rows need the focus inside the control; without it their notification would
    // not come. Focus given to the control is expected to move on to its edit child.
    ASSERT_EQ(GetFocus(), control->GetEditCtrl()->m_hWnd);
    if (c.bOpenFirst) {
        ClickTheButtonCommand(*control, parent);
        ASSERT_NE(control->GetCalendarWnd(), nullptr);
    }
    // Both handles must be read now, since the button that holds them no longer exists after the
    // action.
    const HBITMAP hImage = Image(*control);
    const auto hArrowFont =
        reinterpret_cast<HFONT>(control->GetButton()->SendMessage(WM_GETFONT));
    ASSERT_NE(hImage, nullptr);
    ASSERT_NE(hArrowFont, nullptr);

    int destroyed = 0;
    // Destroys just the window. The object stays alive through the unique_ptr until the end of the
    // test, so the handlers still running below return into an existing object.
    parent.onNotify = [&](NMHDR* pHdr, LRESULT*) {
        if (pHdr->code == c.code && pHdr->hwndFrom == control->m_hWnd) {
            ++destroyed;
            control->DestroyWindow();
        }
        return FALSE;
    };
    // Starts counting before the action, so that faults during the nested destruction are
    // included.
    FaultCounter faults;
    c.act(*control, parent);
    PumpUntilIdle();
    // The lambda refers to locals of this test, while the parent belongs to the fixture and
    // outlives them, so the handler is removed before they go.
    parent.onNotify = nullptr;

    // Exactly once: 0 would mean that the expected notification did not come and the row proved
    // nothing.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(control->m_hWnd, nullptr);
    EXPECT_EQ(faults.Count(), 0) << faults.First();
    EXPECT_TRUE(IsDeletedGdiObject(hImage));
    EXPECT_TRUE(IsDeletedGdiObject(hArrowFont)) << "no other control holds this size";
    // Deletes an object whose window is already gone, which must not bring up or leave a window
    // either.
    control.reset();
    EXPECT_EQ(CountThreadWindows(), windowsBefore);
}

// The names in this table contain spaces and hyphens, which a parameterised test name may not, so
// they cannot be used as they stand the way the other suites do.
INSTANTIATE_TEST_SUITE_P(Ways, DestroyedFromAHandler, testing::ValuesIn(kDestroyingCases),
                         NameOfCase());

// Native drop-down mode: no button child; the control paints the bitmap
// over the picker's own button. The picker here stands in for Vista's
// (button rectangle) and the visual style for one with a date-picker part,
// so that the edit child leaves the picker's button free as on Vista.
class NativePaint : public ButtonBitmaps {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns just from that function; this wrapper makes it
        // end the derived one as well.
        ASSERT_NO_FATAL_FAILURE(ButtonBitmaps::SetUp());
        ASSERT_TRUE(IsVistaOrLater());
        theThemeApi.m_nThemed = 1;
        standIn = std::make_unique<ScopedThemeStandIn>(calls);
        ASSERT_NO_FATAL_FAILURE(Create(control));
        ASSERT_EQ(control.GetButton(), nullptr);
        control.SetWindowText("1/2/2008");
        buttonRect = CTempicorWithPickerButton::PickerButtonRect(control);
        const PlainRect place = CenterImage({buttonRect.left, buttonRect.top, buttonRect.right,
                                              buttonRect.bottom},
                                             13, 12);
        bitmapRect = {place.left, place.top, place.right, place.bottom};
        // The cursor rests away from the control unless a test moves it.
        SetCursorPos(0, 0);
    }

    void TearDown() override
    {
        control.DestroyWindow();
        standIn.reset();
        ButtonBitmaps::TearDown();
    }

    void Repaint()
    {
        // Forgets earlier draws, so the list afterwards describes this paint alone. The lists of
        // opened and closed themes keep growing, which is why tests look at their last entries.
        calls.draws.clear();
        // RDW_UPDATENOW paints before the call returns, so pixels and recorded draws can be read
        // at once; RDW_ALLCHILDREN brings the edit child along.
        RedrawWindow(control, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    // The drop-down parts drawn by the last paint.
    std::vector<ThemeDraw> DropDownDraws() const
    {
        std::vector<ThemeDraw> draws;
        for (const ThemeDraw& d : calls.draws) {
            // Draws made with the date-picker theme handle belong to other parts of the control
            // and are left out.
            if (d.hTheme != kDatePickerTheme)
                draws.push_back(d);
        }
        return draws;
    }

    ThemeCalls calls;
    std::unique_ptr<ScopedThemeStandIn> standIn;
    CTempicorWithPickerButton control;
    RECT buttonRect = {};
    RECT bitmapRect = {};
};

TEST_F(NativePaint, BitmapLandsInTheMiddleOfThePickersButton)
{
    ASSERT_TRUE(control.SetButtonBitmaps(kNormal, kDisabled));
    Repaint();
    // The picker's 17 x 22 button at (103, 0): the bitmap at (105, 5).
    EXPECT_EQ(buttonRect, (RECT{103, 0, 120, 22}));
    // The 13 by 12 bitmap leaves 17 - 13 = 4 pixels across and 22 - 12 = 10 down; half of each
    // gives the offsets 2 and 5 from (103, 0).
    EXPECT_EQ(bitmapRect, (RECT{105, 5, 118, 17}));
    EXPECT_EQ(ReadWindowPixels(control, bitmapRect), ReadResourceBitmap(kNormal));
    EXPECT_LE(RectIn(*control.GetEditCtrl(), control).right, buttonRect.left)
        << "the edit child leaves the picker's button free";
}

TEST_F(NativePaint, DisabledControlShowsTheDisabledBitmap)
{
    control.SetButtonBitmaps(kNormal, kDisabled);
    control.EnableWindow(FALSE);
    Repaint();
    EXPECT_EQ(ReadWindowPixels(control, bitmapRect), ReadResourceBitmap(kDisabled));
    // The control is still disabled here. With the disabled id taken away the painting falls back
    // to the normal bitmap, as the button child does in its own mode.
    control.SetButtonBitmaps(kNormal, 0);
    Repaint();
    EXPECT_EQ(ReadWindowPixels(control, bitmapRect), ReadResourceBitmap(kNormal));
}

TEST_F(NativePaint, NothingPaintedWithoutBitmap)
{
    Repaint();
    EXPECT_TRUE(DropDownDraws().empty());
    // Makes sure the comparison can fail: if the bare button already looked like the bitmap, the
    // other paint tests would prove nothing.
    EXPECT_NE(ReadWindowPixels(control, bitmapRect), ReadResourceBitmap(kNormal));
}

struct StateCase {
    const char* name;
    BOOL bDisabled;
    bool cursorOverButton;
    int state;
    friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
};

// The last row settles the precedence: a disabled control stays in the disabled state even with
// the cursor on its button.
const StateCase kStateCases[] = {
    {"Normal", FALSE, false, 1},   // CBXS_NORMAL
    {"Hot", FALSE, true, 2},       // CBXS_HOT
    {"Disabled", TRUE, false, 4},  // CBXS_DISABLED
    {"DisabledEvenWhenHot", TRUE, true, 4},
};

class NativePaintState : public NativePaint, public testing::WithParamInterface<StateCase> {};

TEST_P(NativePaintState, DropDownPartInTheStateOfThePaint)
{
    const StateCase& c = GetParam();
    control.SetButtonBitmaps(kNormal, kDisabled);
    control.EnableWindow(!c.bDisabled);
    if (c.cursorOverButton) {
        // The middle of the button across, (103 + 120) / 2 = 111, and 3 pixels down: on the button
        // but above the bitmap, which starts at y = 5. The whole button counts as hot, not just
        // the picture.
        POINT pt = {(buttonRect.left + buttonRect.right) / 2, 3};
        // SetCursorPos takes screen coordinates, while the rectangle is in the control's client
        // area.
        ClientToScreen(control, &pt);
        SetCursorPos(pt.x, pt.y);
    }
    Repaint();
    const std::vector<ThemeDraw> draws = DropDownDraws();
    // Fatal, because the checks below read the first element.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].part, 1) << "CP_DROPDOWNBUTTON";
    EXPECT_EQ(draws[0].state, c.state);
    EXPECT_EQ(draws[0].rect, buttonRect);
    EXPECT_FALSE(draws[0].clipped);
    // Of the "COMBOBOX" class, and closed again.
    ASSERT_FALSE(calls.opened.empty());
    EXPECT_EQ(calls.opened.back(), L"COMBOBOX");
    // The handle drawn with must be the one opened last, and below also the one closed last, so
    // the paint gives back the theme it opened.
    EXPECT_EQ(draws[0].hTheme, calls.openedHandles.back());
    ASSERT_FALSE(calls.closed.empty());
    EXPECT_EQ(calls.closed.back(), draws[0].hTheme);
}

INSTANTIATE_TEST_SUITE_P(States, NativePaintState, testing::ValuesIn(kStateCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(NativePaint, PressedWhileThePickersCalendarIsOpen)
{
    control.SetButtonBitmaps(kNormal, kDisabled);
    PumpUntilIdle();
    // A click on the picker's own button drops its calendar down.
    ClickAt(control, (buttonRect.left + buttonRect.right) / 2, 11);
    // The picker returns the window of its calendar while that is open and null otherwise, which
    // tells whether the click had its effect.
    const HWND hCalendar = reinterpret_cast<HWND>(control.SendMessage(DTM_GETMONTHCAL));
    if (hCalendar == nullptr)
        GTEST_SKIP() << "this platform's picker did not drop its calendar down";
    // The cursor leaves the button again, so the pressed state below comes from the open calendar
    // and not from where the mouse rests.
    SetCursorPos(0, 0);
    Repaint();
    const std::vector<ThemeDraw> draws = DropDownDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].state, 3) << "CBXS_PRESSED";
    // Closes the calendar before TearDown destroys the control.
    PressKey(VK_ESCAPE);
}

TEST_F(NativePaint, ClassicLookLaterPaintsAPushButtonFrame)
{
    control.SetButtonBitmaps(kNormal, kDisabled);
    // The control is not created again, so it stays without a button child and has to choose its
    // way of painting at the time of the paint.
    theThemeApi.m_nThemed = 0; // the look turned classic after creation
    Repaint();
    EXPECT_TRUE(DropDownDraws().empty());
    EXPECT_EQ(ReadWindowPixels(control, bitmapRect), ReadResourceBitmap(kNormal));

    // Around the bitmap lies what the platform draws for a push button.
    const int cx = buttonRect.right - buttonRect.left;
    const int cy = buttonRect.bottom - buttonRect.top;
    const HDC hDCScreen = GetDC(nullptr);
    const HDC hDC = CreateCompatibleDC(hDCScreen);
    // Made to match the screen and not the memory context: a new memory context holds a monochrome
    // bitmap, and one compatible with it would lose the colours.
    const HBITMAP hBitmap = CreateCompatibleBitmap(hDCScreen, cx, cy);
    ReleaseDC(nullptr, hDCScreen);
    const HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    RECT frame = {0, 0, cx, cy};
    // Draws the expected frame off screen at the button's size, with its corner at (0, 0).
    DrawFrameControl(hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
    const BitmapPixels shown = ReadWindowPixels(control, buttonRect);
    int compared = 0;
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            // x and y count from the button's corner, as in both pictures; the bitmap's rectangle
            // is in client coordinates, so the corner is added before the test.
            POINT pt = {buttonRect.left + x, buttonRect.top + y};
            if (PtInRect(&bitmapRect, pt))
                continue;
            // PtInRect leaves out the right and bottom edges, so exactly 13 * 12 = 156 of the 17 *
            // 22 = 374 pixels are skipped and 218 are compared.
            ++compared;
            ASSERT_EQ(shown.At(x, y), GetPixel(hDC, x, y)) << "at (" << pt.x << ", " << pt.y << ")";
        }
    }
    EXPECT_GT(compared, 0);
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
}

TEST(NativePaintWithThePlatformsPicker, NoButtonRectangleNothingPainted)
{
    // This platform's picker tells no button rectangle: the control paints
    // nothing rather than a bitmap around the corner of its edit child.
    RecordingParent parent;
    ScopedThemed themed(1);
    CTempicor withBitmap;
    CTempicor without;
    withBitmap.SetButtonBitmaps(kNormal, kDisabled);
    ASSERT_TRUE(withBitmap.Create(WS_VISIBLE, {10, 10, 134, 36}, &parent, kId));
    // The same size as the first control, 124 by 26, just 40 pixels lower, so the two client areas
    // can be compared pixel by pixel.
    ASSERT_TRUE(without.Create(WS_VISIBLE, {10, 50, 134, 76}, &parent, kId + 1));
    // Native mode has to be in force; with a button child the bitmap would rightly appear and the
    // comparison would mean nothing.
    ASSERT_EQ(withBitmap.GetButton(), nullptr);
    PumpUntilIdle();
    RECT client = {};
    withBitmap.GetClientRect(&client);
    EXPECT_EQ(ReadWindowPixels(withBitmap, client), ReadWindowPixels(without, client));
}

// Pictures of the classic look and of the Vista look, the latter once with
// this platform's answers and once with the answers of Vista's picker.
TEST(LookScreenshots, Classic)
{
    EXPECT_NE(SaveLookScreenshot("look-classic"), "");
}

TEST(LookScreenshots, VistaWithThisPlatformsAnswers)
{
    ScopedThemed themed(1);
    EXPECT_NE(SaveLookScreenshot("look-vista-this-platform"), "");
}

TEST(LookScreenshots, VistaWithVistasAnswers)
{
    ScopedThemed themed(1);
    ThemeCalls calls;
    ScopedThemeStandIn standIn(calls);
    EXPECT_NE(SaveLookScreenshot<CTempicorWithPickerButton>("look-vista"), "");
}

} // namespace
