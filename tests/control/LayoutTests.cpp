// Where the control puts its children on WM_SIZE in the classic look and in
// the themed look on Vista or later, and the client area it keeps. The
// themed look before Vista has its own program (BeforeVistaTests.cpp).
#include <windows.h>

#include <commctrl.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PickerButtonStandIn.h"
#include "Probes.h"
#include "Pump.h"
#include "Recording.h"
#include "Tempicor.h"
#include "TempicorButton.h"
#include "TempicorEditCtrl.h"
#include "TempicorTestHelpers.h"
#include "ThemeStandIn.h"

namespace {

constexpr UINT kId = 1000;
constexpr UINT kBitmapNormal = 130;
constexpr UINT kBitmapDisabled = 131;

// Resizes the window so that its client area is cx by cy.
void SizeClientTo(HWND hWnd, int cx, int cy)
{
    RECT window = {};
    RECT client = {};
    GetWindowRect(hWnd, &window);
    GetClientRect(hWnd, &client);
    SetWindowPos(hWnd, nullptr, 0, 0, cx + (window.right - window.left) - client.right,
                 cy + (window.bottom - window.top) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Height of the text the control measures its edit child by.
int MeasuredTextHeight(HWND hWnd)
{
    SIZE size = {};
    const HDC hDC = GetDC(hWnd);
    GetTextExtentPoint32A(hDC, "0123456789:/", 12, &size);
    ReleaseDC(hWnd, hDC);
    return size.cy;
}

class Layout : public testing::Test {
protected:
    void TearDown() override { theThemeApi.m_nThemed = -1; }

    // A control with a client area of 120 x 22, the size of the examples.
    void CreateControl(CTempicor& control)
    {
        ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 130, 32}, &parent, kId));
        SizeClientTo(control, 120, 22);
        RECT client = {};
        control.GetClientRect(&client);
        ASSERT_EQ(client, (RECT{0, 0, 120, 22}));
        // The examples assume the 16-pixel text of the platform's system font.
        ASSERT_EQ(MeasuredTextHeight(control), 16);
    }

    RECT EditRect(const CTempicor& control) const { return RectIn(*control.GetEditCtrl(), control); }
    RECT ButtonRect(const CTempicor& control) const { return RectIn(*control.GetButton(), control); }

    RecordingParent parent;
};

TEST_F(Layout, ClassicSquareButtonAtTheRight)
{
    CTempicor control;
    CreateControl(control);
    ASSERT_NE(control.GetButton(), nullptr);
    EXPECT_EQ(EditRect(control), (RECT{0, 2, 98, 18}));
    EXPECT_EQ(ButtonRect(control), (RECT{98, 0, 120, 22}));
}

TEST_F(Layout, ClassicWithBitmapsPlacesTheSame)
{
    CTempicor control;
    control.SetButtonBitmaps(kBitmapNormal, kBitmapDisabled);
    CreateControl(control);
    EXPECT_EQ(EditRect(control), (RECT{0, 2, 98, 18}));
    EXPECT_EQ(ButtonRect(control), (RECT{98, 0, 120, 22}));
}

TEST_F(Layout, VistaEditChildFollowsThePlatformsAnswers)
{
    ASSERT_TRUE(IsVistaOrLater());
    ScopedThemed themed(1);
    CTempicor control;
    CreateControl(control);
    ASSERT_EQ(control.GetButton(), nullptr) << "native drop-down mode";

    // What this platform's picker and visual style tell about the face.
    DATETIMEPICKERINFO info = {};
    info.cbSize = sizeof info;
    control.SendMessage(DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT expected = {0, 0, 120, 22};
    if (const HTHEME hTheme = theThemeApi.m_pfnOpenThemeData(control, L"DATEPICKER")) {
        RECT content = expected;
        const HDC hDC = GetDC(control);
        if (theThemeApi.m_pfnGetThemeBackgroundContentRect(hTheme, hDC, 2, 0, &content,
                                                           &content) == S_OK) {
            expected = content;
            expected.right -= info.rcButton.right - info.rcButton.left;
        }
        ReleaseDC(control, hDC);
        theThemeApi.m_pfnCloseThemeData(hTheme);
    } else {
        // Without a date-picker part the edit child covers the whole width.
        SCOPED_TRACE("this platform's visual style has no date-picker part");
    }
    // One text line high, two pixels down (the spare pixel goes below).
    expected.top += 2;
    expected.bottom = expected.top + 16;
    EXPECT_EQ(EditRect(control), expected);
}

struct VistaCase {
    const char* name;
    ThemeCalls setup;
    RECT edit;
    bool asksContent;
    int closes;
    friend void PrintTo(const VistaCase& c, std::ostream* os) { *os << c.name; }
};

ThemeCalls Setup(bool openAvailable, bool themeOpens, bool contentAvailable, HRESULT contentResult,
                 bool closeAvailable)
{
    ThemeCalls calls;
    calls.openAvailable = openAvailable;
    calls.themeOpens = themeOpens;
    calls.contentAvailable = contentAvailable;
    calls.contentResult = contentResult;
    calls.closeAvailable = closeAvailable;
    return calls;
}

// Content (3, 3, 117, 19) less the picker's 17-pixel button, one 16-pixel
// line two pixels down; or, when anything is missing, the whole width.
const RECT kInContent = {3, 5, 100, 21};
const RECT kWholeWidth = {0, 2, 120, 18};

const VistaCase kVistaCases[] = {
    {"ContentLessThePickersButton", Setup(true, true, true, S_OK, true), kInContent, true, 1},
    {"FailedContentRequestKeepsWholeWidth", Setup(true, true, true, E_FAIL, true), kWholeWidth,
     true, 1},
    {"MissingContentEntryKeepsWholeWidth", Setup(true, true, false, S_OK, true), kWholeWidth,
     false, 1},
    {"ThemeThatDoesNotOpenKeepsWholeWidth", Setup(true, false, true, S_OK, true), kWholeWidth,
     false, 0},
    {"MissingOpenEntryKeepsWholeWidth", Setup(false, true, true, S_OK, true), kWholeWidth, false,
     0},
    {"MissingCloseEntryStillUsesContent", Setup(true, true, true, S_OK, false), kInContent, true,
     0},
};

class VistaLayout : public Layout, public testing::WithParamInterface<VistaCase> {};

TEST_P(VistaLayout, EditChildInTheDatePickersContent)
{
    const VistaCase& c = GetParam();
    ASSERT_TRUE(IsVistaOrLater());
    ScopedThemed themed(1);
    CTempicorWithPickerButton control;
    CreateControl(control);
    ASSERT_EQ(control.GetButton(), nullptr);

    ThemeCalls calls = c.setup;
    {
        ScopedThemeStandIn standIn(calls);
        // A new size makes the control lay its children out again.
        SizeClientTo(control, 100, 22);
        SizeClientTo(control, 120, 22);
    }
    EXPECT_EQ(EditRect(control), c.edit);

    // Two layouts, each opening the date-picker part once and closing it.
    int opens = 0;
    for (const std::wstring& name : calls.opened)
        opens += name == L"DATEPICKER";
    EXPECT_EQ(opens, c.setup.openAvailable ? 2 : 0);
    int closes = 0;
    for (HTHEME hTheme : calls.closed)
        closes += hTheme == kDatePickerTheme;
    EXPECT_EQ(closes, 2 * c.closes);
    if (c.asksContent) {
        ASSERT_EQ(calls.contentBounds.size(), 2u);
        EXPECT_EQ(calls.contentBounds.back(), (RECT{0, 0, 120, 22}));
        EXPECT_EQ(calls.contentPart, 2) << "DP_DATEBORDER";
        EXPECT_EQ(calls.contentState, 0);
        EXPECT_TRUE(calls.contentSameRectangle) << "one rectangle is both bounds and content";
        EXPECT_TRUE(calls.contentValidDc);
    } else {
        EXPECT_TRUE(calls.contentBounds.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(ThemeAnswers, VistaLayout, testing::ValuesIn(kVistaCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct ZeroSizeCase {
    const char* name;
    int cx;
    int cy;
    friend void PrintTo(const ZeroSizeCase& c, std::ostream* os) { *os << c.name; }
};

const ZeroSizeCase kZeroSizes[] = {
    {"NoWidthNoHeight", 0, 0},
    {"NoWidth", 0, 22},
    {"NoHeight", 120, 0},
};

class ZeroSize : public Layout, public testing::WithParamInterface<ZeroSizeCase> {};

TEST_P(ZeroSize, ChildrenKeepTheirPlaces)
{
    CTempicor control;
    CreateControl(control);
    const RECT edit = EditRect(control);
    const RECT button = ButtonRect(control);

    SetWindowPos(control, nullptr, 0, 0, GetParam().cx, GetParam().cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client = {};
    control.GetClientRect(&client);
    ASSERT_TRUE(client.right == 0 || client.bottom == 0);
    EXPECT_EQ(EditRect(control), edit);
    EXPECT_EQ(ButtonRect(control), button);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZeroSize, testing::ValuesIn(kZeroSizes),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct InsetCase {
    const char* name;
    int nThemed;
    UINT nIDBitmap;
    friend void PrintTo(const InsetCase& c, std::ostream* os) { *os << c.name; }
};

// Outside the themed look before Vista the client area is the picker's own.
const InsetCase kInsetCases[] = {
    {"ClassicWithoutBitmap", 0, 0},
    {"ClassicWithBitmap", 0, kBitmapNormal},
    {"VistaWithoutBitmap", 1, 0},
    {"VistaWithBitmap", 1, kBitmapNormal},
};

class ClientInset : public Layout, public testing::WithParamInterface<InsetCase> {};

TEST_P(ClientInset, IsThePickersOwn)
{
    ASSERT_TRUE(IsVistaOrLater());
    ScopedThemed themed(GetParam().nThemed);
    CTempicor control;
    control.SetButtonBitmaps(GetParam().nIDBitmap, 0);
    ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 36}, &parent, kId));
    EXPECT_EQ(ClientInWindow(control), PlainPickerClient(control));
}

INSTANTIATE_TEST_SUITE_P(Looks, ClientInset, testing::ValuesIn(kInsetCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A running control's DTS_RIGHTALIGN decides the edit child's alignment;
// no other style bit does.
struct AlignCase {
    const char* name;
    DWORD initialStyle;
    DWORD remove;
    DWORD add;
    bool editRight;
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

const AlignCase kAlignCases[] = {
    {"RightAlignSetAlignsRight", 0, 0, DTS_RIGHTALIGN, true},
    {"RightAlignClearedAlignsLeft", DTS_RIGHTALIGN, DTS_RIGHTALIGN, 0, false},
    {"RightAlignAtCreationLeavesTheEditLeft", DTS_RIGHTALIGN, 0, 0, false},
    {"OtherFormatBitLeavesTheAlignment", 0, 0, DTS_LONGDATEFORMAT | DTS_APPCANPARSE, false},
};

class Alignment : public Layout, public testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, FollowsRightAlignOfTheNewStyle)
{
    const AlignCase& c = GetParam();
    CTempicor control;
    ASSERT_TRUE(control.Create(WS_VISIBLE | c.initialStyle, {10, 10, 134, 36}, &parent, kId));
    const BOOL bRightAlign = control.IsRightAligned();
    control.ModifyStyle(c.remove, c.add);
    EXPECT_EQ((control.GetEditCtrl()->GetStyle() & ES_RIGHT) != 0, c.editRight);
    // The edit really lays its text out on that side.
    control.SetWindowText("1/2/2008");
    RECT client;
    control.GetEditCtrl()->GetClientRect(&client);
    const auto firstCharX =
        static_cast<short>(LOWORD(control.GetEditCtrl()->SendMessage(EM_POSFROMCHAR, 0)));
    EXPECT_EQ(firstCharX > client.right / 4, c.editRight) << "first character at x " << firstCharX;
    EXPECT_EQ(control.IsRightAligned(), bRightAlign) << "the popup keeps its side";
}

INSTANTIATE_TEST_SUITE_P(Styles, Alignment, testing::ValuesIn(kAlignCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
