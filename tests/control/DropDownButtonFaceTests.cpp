// The drop-down button's own face in the themed look before Vista (this
// program is told it runs on Windows XP): the combo box's drop-down part in
// the pressed, normal and disabled states, never the hot one, the bitmap's
// 16 x 16 block centred by the bitmap's own size, and no erasing.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Probes.h"
#include "Pump.h"
#include "Recording.h"
#include "Screenshot.h"
#include "Tempicor.h"
#include "TempicorButton.h"
#include "TempicorTestHelpers.h"
#include "ThemeStandIn.h"

namespace {

constexpr UINT kId = 1000;
constexpr UINT kDropDownBitmap = 130; // 13 x 12

constexpr int kDropDownPart = 1; // CP_DROPDOWNBUTTON
constexpr int kNormal = 1;       // CBXS_NORMAL
constexpr int kHot = 2;          // CBXS_HOT
constexpr int kPressed = 3;      // CBXS_PRESSED
constexpr int kDisabled = 4;     // CBXS_DISABLED

// What the platform's visual style draws for the drop-down part in a state,
// on a button-sized surface.
BitmapPixels ThemeFace(HWND hWnd, int nState, int cx, int cy)
{
    const HDC hDCScreen = GetDC(nullptr);
    const HDC hDC = CreateCompatibleDC(hDCScreen);
    const HBITMAP hBitmap = CreateCompatibleBitmap(hDCScreen, cx, cy);
    ReleaseDC(nullptr, hDCScreen);
    const HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    const RECT rect = {0, 0, cx, cy};
    FillRect(hDC, &rect, GetSysColorBrush(COLOR_BTNFACE));
    const HTHEME hTheme = theThemeApi.m_pfnOpenThemeData(hWnd, L"COMBOBOX");
    theThemeApi.m_pfnDrawThemeBackground(hTheme, hDC, kDropDownPart, nState, &rect, nullptr);
    theThemeApi.m_pfnCloseThemeData(hTheme);
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    BitmapPixels pixels = ReadBitmapPixels(hBitmap);
    DeleteObject(hBitmap);
    return pixels;
}

// A block of pixels of a bigger picture.
BitmapPixels Crop(const BitmapPixels& from, const RECT& rect)
{
    BitmapPixels part;
    part.width = rect.right - rect.left;
    part.height = rect.bottom - rect.top;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            part.pixels.push_back(from.At(x, y));
    }
    return part;
}

class ButtonFace : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(IsVistaOrLater()) << "run with the Windows XP version";
        theThemeApi.Load();
        ASSERT_NE(theThemeApi.m_pfnDrawThemeBackground, nullptr);
        theThemeApi.m_nThemed = 1;
        ASSERT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 134, 32}, &parent, kId));
        PumpUntilIdle();
        ASSERT_NE(control.GetButton(), nullptr);
        ASSERT_EQ(control.GetButton()->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
        GetClientRect(Button(), &client);
        // Mouse input goes to the foreground window's thread.
        SetForegroundWindow(parent.m_hWnd);
        PumpUntilIdle();
    }
    void TearDown() override { theThemeApi.m_nThemed = -1; }

    HWND Button() const { return control.GetButton()->m_hWnd; }

    void Repaint()
    {
        RedrawWindow(Button(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpUntilIdle();
    }

    BitmapPixels Face() const { return ReadWindowPixels(Button(), client); }

    // The drawing of the button's face that the last repaint made.
    std::vector<ThemeDraw> ButtonDraws(const ThemeCalls& calls) const
    {
        std::vector<ThemeDraw> draws;
        for (const ThemeDraw& draw : calls.draws) {
            if (draw.part == kDropDownPart)
                draws.push_back(draw);
        }
        return draws;
    }

    RecordingParent parent;
    CTempicor control;
    RECT client = {};
};

// The part of the face the comparison looks at: the visual style may leave
// the corners to what was there before, and nothing erases them.
RECT Inner(const RECT& client)
{
    return {2, 2, client.right - 2, client.bottom - 2};
}

TEST_F(ButtonFace, ShowsTheDropDownPartInTheButtonsState)
{
    const struct {
        const char* name;
        int nState;
    } states[] = {{"normal", kNormal}, {"pressed", kPressed}, {"disabled", kDisabled}};
    // The states look different, or this test would show nothing.
    EXPECT_NE(ThemeFace(Button(), kNormal, client.right, client.bottom),
              ThemeFace(Button(), kPressed, client.right, client.bottom));
    EXPECT_NE(ThemeFace(Button(), kNormal, client.right, client.bottom),
              ThemeFace(Button(), kDisabled, client.right, client.bottom));

    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        ThemeCalls calls;
        {
            ScopedThemeStandIn standIn(calls);
            if (state.nState == kPressed)
                SendMessageA(Button(), BM_SETSTATE, TRUE, 0);
            if (state.nState == kDisabled)
                control.EnableWindow(FALSE);
            Repaint();
        }
        const std::vector<ThemeDraw> draws = ButtonDraws(calls);
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.back().state, state.nState);
        EXPECT_EQ(draws.back().rect, client);
        EXPECT_FALSE(draws.back().clipped);
        EXPECT_EQ(calls.opened, std::vector<std::wstring>(calls.opened.size(), L"COMBOBOX"));
        EXPECT_EQ(calls.closed.size(), calls.opened.size()) << "every theme opened is closed";
        EXPECT_EQ(Crop(Face(), Inner(client)),
                  Crop(ThemeFace(Button(), state.nState, client.right, client.bottom), Inner(client)));

        SendMessageA(Button(), BM_SETSTATE, FALSE, 0);
        control.EnableWindow(TRUE);
        PumpUntilIdle();
    }
}

TEST_F(ButtonFace, IsPressedWhileTheMouseHoldsItAndNeverHot)
{
    ThemeCalls calls;
    ScopedThemeStandIn standIn(calls);
    POINT pt = {client.right / 2, client.bottom / 2};
    ClientToScreen(Button(), &pt);

    // The mouse resting on the button.
    SetCursorPos(pt.x, pt.y);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
    PumpUntilIdle();
    Repaint();
    ASSERT_FALSE(ButtonDraws(calls).empty());
    EXPECT_EQ(ButtonDraws(calls).back().state, kNormal);

    // Held down.
    calls.draws.clear();
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
    PumpUntilIdle();
    ASSERT_FALSE(ButtonDraws(calls).empty());
    EXPECT_EQ(ButtonDraws(calls).back().state, kPressed);

    // Released: the click opened the popup.
    calls.draws.clear();
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
    PumpUntilIdle();
    ASSERT_NE(control.GetCalendarWnd(), nullptr);
    ASSERT_FALSE(ButtonDraws(calls).empty());
    for (const ThemeDraw& draw : ButtonDraws(calls))
        EXPECT_NE(draw.state, kHot);
    EXPECT_FALSE(SaveScreenshot("drop_down_button_themed_xp_open").empty());
    control.SendMessage(WM_CANCELMODE);
}

TEST_F(ButtonFace, ShowsTheBitmapsTopLeftBlockCentredByTheBitmapsSize)
{
    // The demo's 13 x 12 bitmap on the 16-pixel button: at x 2, y B/2 - 6.
    control.SetButtonBitmaps(kDropDownBitmap, 0);
    PumpUntilIdle();
    GetClientRect(Button(), &client); // the bitmap brings a border to the control
    Repaint();
    const BitmapPixels bitmap = ReadResourceBitmap(kDropDownBitmap);
    ASSERT_EQ(bitmap.width, 13);
    ASSERT_EQ(bitmap.height, 12);
    const int y = client.bottom / 2 - 6;
    EXPECT_EQ(Crop(Face(), {2, y, 15, y + 12}), bitmap);

    // A bitmap larger than 16 x 16 shows only its top-left 16 x 16 block:
    // 24 x 20 lands at x 16 - 8 - 12 = -4, y B/2 - 10. Its left 16 x 16 is
    // blue, the rest red.
    const HDC hDCScreen = GetDC(nullptr);
    const HDC hDC = CreateCompatibleDC(hDCScreen);
    const HBITMAP hBig = CreateCompatibleBitmap(hDCScreen, 24, 20);
    ReleaseDC(nullptr, hDCScreen);
    const HGDIOBJ hOld = SelectObject(hDC, hBig);
    const HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
    const HBRUSH hBlue = CreateSolidBrush(RGB(0, 0, 255));
    const RECT all = {0, 0, 24, 20};
    const RECT block = {0, 0, 16, 16};
    FillRect(hDC, &all, hRed);
    FillRect(hDC, &block, hBlue);
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hRed);
    DeleteObject(hBlue);
    const HBITMAP hPrevious = control.GetButton()->SetBitmap(hBig);
    Repaint();

    const BitmapPixels face = Face();
    const int top = client.bottom / 2 - 10;
    int blue = 0;
    for (int py = 0; py < face.height; ++py) {
        for (int px = 0; px < face.width; ++px) {
            const COLORREF c = face.At(px, py);
            EXPECT_NE(c, RGB(255, 0, 0)) << "at " << px << ", " << py;
            const bool inBlock = px < 12 && py >= top && py < top + 16;
            if (inBlock) {
                EXPECT_EQ(c, RGB(0, 0, 255)) << "at " << px << ", " << py;
            }
            blue += c == RGB(0, 0, 255);
        }
    }
    EXPECT_EQ(blue, 12 * (std::min(top + 16, static_cast<int>(client.bottom)) - std::max(top, 0)));
    control.GetButton()->SetBitmap(hPrevious);
    DeleteObject(hBig);
}

TEST_F(ButtonFace, MissingVisualStyleEntryPointsAreSkipped)
{
    control.SetButtonBitmaps(kDropDownBitmap, 0);
    PumpUntilIdle();
    GetClientRect(Button(), &client);
    const PfnOpenThemeData pfnOpen = theThemeApi.m_pfnOpenThemeData;
    const PfnDrawThemeBackground pfnDraw = theThemeApi.m_pfnDrawThemeBackground;
    const PfnCloseThemeData pfnClose = theThemeApi.m_pfnCloseThemeData;
    const BitmapPixels bitmap = ReadResourceBitmap(kDropDownBitmap);
    const int y = client.bottom / 2 - 6;
    const struct {
        const char* name;
        bool open;
        bool draw;
        bool close;
    } cases[] = {
        {"no OpenThemeData", false, true, true},
        {"no DrawThemeBackground", true, false, true},
        {"no CloseThemeData", true, true, false},
        {"none", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        theThemeApi.m_pfnOpenThemeData = c.open ? pfnOpen : nullptr;
        theThemeApi.m_pfnDrawThemeBackground = c.draw ? pfnDraw : nullptr;
        theThemeApi.m_pfnCloseThemeData = c.close ? pfnClose : nullptr;
        Repaint();
        // The rest of the face is still drawn.
        EXPECT_EQ(Crop(Face(), {2, y, 15, y + 12}), bitmap);
    }
    theThemeApi.m_pfnOpenThemeData = pfnOpen;
    theThemeApi.m_pfnDrawThemeBackground = pfnDraw;
    theThemeApi.m_pfnCloseThemeData = pfnClose;
}

TEST_F(ButtonFace, ErasesNothing)
{
    // A surface painted green: the button's erasing leaves it so.
    const HDC hDCScreen = GetDC(nullptr);
    const HDC hDC = CreateCompatibleDC(hDCScreen);
    const HBITMAP hBitmap = CreateCompatibleBitmap(hDCScreen, client.right, client.bottom);
    ReleaseDC(nullptr, hDCScreen);
    const HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    const HBRUSH hGreen = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(hDC, &client, hGreen);
    DeleteObject(hGreen);

    EXPECT_EQ(SendMessageA(Button(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0), TRUE);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetPixel(hDC, client.right / 2, client.bottom / 2), RGB(0, 200, 0));
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hBitmap);
}

TEST_F(ButtonFace, KeepsItsOwnerDrawnTypeWhenPressed)
{
    POINT pt = {client.right / 2, client.bottom / 2};
    ClientToScreen(Button(), &pt);
    SetCursorPos(pt.x, pt.y);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
    PumpUntilIdle();
    EXPECT_EQ(control.GetButton()->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
    PumpUntilIdle();
    EXPECT_EQ(control.GetButton()->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    control.SendMessage(WM_CANCELMODE);
}

} // namespace
