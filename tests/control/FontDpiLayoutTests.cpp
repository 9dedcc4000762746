// The control with small and large dialog fonts at the screen resolution
// this program runs at (96 or 144 dots per inch, set for the program by the
// test's registration): the edit child holds its text, the button and its
// arrow grow with the text, nothing overlaps, and in own drop-down mode
// nothing of the picker's own face shows. Built twice: the classic and the
// native drop-down looks here; the themed look before Vista in the program
// that Wine tells it runs on Windows XP (TEMPICOR_THEMED_BEFORE_VISTA).
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FontDialog.h"
#include "GdiCheck.h"
#include "ParamNames.h"
#include "PickerButtonStandIn.h"
#include "Probes.h"
#include "Pump.h"
#include "Screenshot.h"
#include "Tempicor.h"
#include "TempicorTestHelpers.h"
#include "ThemeStandIn.h"

namespace {

constexpr UINT kNormal = 130;
constexpr UINT kDisabled = 131;
constexpr char kDate[] = "12/13/2008";

enum class Look { Classic, ThemedBeforeVista, NativeDropDown };

const char* LookName(Look look)
{
    switch (look) {
    case Look::Classic:
        return "classic";
    case Look::ThemedBeforeVista:
        return "themed-before-vista";
    case Look::NativeDropDown:
        return "native";
    }
    return "?";
}

#ifdef TEMPICOR_THEMED_BEFORE_VISTA
const Look kLooks[] = {Look::ThemedBeforeVista};
#else
const Look kLooks[] = {Look::Classic, Look::NativeDropDown};
#endif

struct FontCase {
    const char* name;
    int nPoints;
    const wchar_t* face;
    friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }
};

// "MS Shell Dlg" is Tahoma here, which scales; the demo's "MS Sans Serif"
// is a bitmap font.
const FontCase kFonts[] = {
    {"ShellDlg8", 8, L"MS Shell Dlg"},
    {"ShellDlg14", 14, L"MS Shell Dlg"},
    {"DemoFont", 8, L"MS Sans Serif"},
};

int ScreenDpi()
{
    const HDC hDC = GetDC(nullptr);
    const int dpi = GetDeviceCaps(hDC, LOGPIXELSY);
    ReleaseDC(nullptr, hDC);
    return dpi;
}

SIZE TextExtent(HWND hWnd, HFONT hFont, const char* text)
{
    SIZE size = {};
    const HDC hDC = GetDC(hWnd);
    const HGDIOBJ hOld = SelectObject(hDC, hFont);
    GetTextExtentPoint32A(hDC, text, lstrlenA(text), &size);
    SelectObject(hDC, hOld);
    ReleaseDC(hWnd, hDC);
    return size;
}

HWND Child(HWND hWndControl, UINT nID)
{
    return GetDlgItem(hWndControl, static_cast<int>(nID));
}

RECT ClientOf(HWND hWnd)
{
    RECT rect = {};
    GetClientRect(hWnd, &rect);
    return rect;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b)
{
    RECT both = {};
    return IntersectRect(&both, &a, &b) != FALSE;
}

// Rows of controls in a dialog with the font, in the look: without and with
// the drop-down bitmaps, each enabled and disabled, all showing a date.
class FontLayout : public testing::TestWithParam<FontCase> {
protected:
    static constexpr int kRows = 4;

    void Open(Look look)
    {
        m_look = look;
        m_pThemed = std::make_unique<ScopedThemed>(look == Look::Classic ? 0 : 1);
        m_calls.contentInset = 2;
        if (look == Look::NativeDropDown)
            m_pStandIn = std::make_unique<ScopedThemeStandIn>(m_calls);
        m_pDialog = std::make_unique<FontDialog>(GetParam().nPoints, GetParam().face, 120, 80);
        for (int i = 0; i < kRows; ++i) {
            const bool bBitmaps = i >= 2;
            const bool bEnabled = i % 2 == 0;
            auto& control = m_controls[static_cast<size_t>(i)];
            if (look == Look::NativeDropDown)
                control = std::make_unique<CTempicorWithPickerButton>();
            else
                control = std::make_unique<CTempicor>();
            if (bBitmaps)
                control->SetButtonBitmaps(kNormal, kDisabled);
            ASSERT_TRUE(control->Create(WS_VISIBLE | WS_TABSTOP, m_pDialog->MapRect(7, 7 + 18 * i, 100, 14),
                                        &m_pDialog->wnd, 1000 + static_cast<UINT>(i)));
            control->SetWindowText(kDate);
            control->EnableWindow(bEnabled);
        }
        SetCursorPos(0, 0);
        PumpUntilIdle();
        RedrawWindow(m_pDialog->wnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpUntilIdle();
    }

    void TearDown() override
    {
        for (auto& control : m_controls)
            control.reset();
        m_pDialog.reset();
        m_pStandIn.reset();
        m_pThemed.reset();
    }

    CTempicor& Control(int i) { return *m_controls[static_cast<size_t>(i)]; }

    Look m_look = Look::Classic;
    ThemeCalls m_calls;
    std::unique_ptr<ScopedThemed> m_pThemed;
    std::unique_ptr<ScopedThemeStandIn> m_pStandIn;
    std::unique_ptr<FontDialog> m_pDialog;
    std::array<std::unique_ptr<CTempicor>, kRows> m_controls;
};

TEST_P(FontLayout, TextFitsAndNothingOverlaps)
{
    for (Look look : kLooks) {
        SCOPED_TRACE(LookName(look));
        Open(look);
        const HFONT hFont = m_pDialog->Font();
        TEXTMETRICA tm = {};
        {
            const HDC hDC = GetDC(m_pDialog->wnd);
            const HGDIOBJ hOld = SelectObject(hDC, hFont);
            GetTextMetricsA(hDC, &tm);
            SelectObject(hDC, hOld);
            ReleaseDC(m_pDialog->wnd, hDC);
        }
        for (int i = 0; i < kRows; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const HWND hWnd = Control(i);
            const HWND hWndEdit = Child(hWnd, CTempicor::kEditId);
            const RECT client = ClientOf(hWnd);
            const RECT edit = RectIn(hWndEdit, hWnd);
            const RECT editClient = ClientOf(hWndEdit);
            const SIZE text = TextExtent(hWndEdit, hFont, kDate);
            EXPECT_GE(editClient.bottom, tm.tmHeight) << "edit " << edit;
            EXPECT_GE(editClient.right, text.cx) << "edit " << edit;
            EXPECT_TRUE(Inside(edit, client)) << "edit " << edit << " client " << client;

            const HWND hWndButton = Child(hWnd, CTempicor::kButtonId);
            if (look == Look::NativeDropDown) {
                EXPECT_EQ(hWndButton, nullptr);
                const RECT pickerButton = CTempicorWithPickerButton::PickerButtonRect(hWnd);
                EXPECT_LE(edit.right, pickerButton.left) << "edit " << edit;
                continue;
            }
            ASSERT_NE(hWndButton, nullptr);
            const RECT button = RectIn(hWndButton, hWnd);
            EXPECT_FALSE(Overlap(edit, button)) << "edit " << edit << " button " << button;
            EXPECT_TRUE(Inside(button, client)) << "button " << button << " client " << client;
            EXPECT_EQ(button.top, 0);
            EXPECT_EQ(button.bottom, client.bottom);
            if (look == Look::Classic) {
                EXPECT_EQ(button.right - button.left, client.bottom) << "square " << button;
            } else {
                // As wide as one line of text, never narrower than before.
                EXPECT_GE(button.right - button.left, 16) << "button " << button;
                EXPECT_LE(button.right - button.left, client.bottom) << "button " << button;
            }

            // The arrow fits on the button's face.
            const auto hArrowFont =
                reinterpret_cast<HFONT>(SendMessageA(hWndButton, WM_GETFONT, 0, 0));
            LOGFONTA lf = {};
            ASSERT_NE(GetObjectA(hArrowFont, sizeof lf, &lf), 0);
            EXPECT_STREQ(lf.lfFaceName, "Marlett");
            const SIZE arrow = TextExtent(hWndButton, hArrowFont, "6");
            const RECT face = ClientOf(hWndButton);
            EXPECT_LE(arrow.cx, face.right);
            EXPECT_LE(arrow.cy, face.bottom);
        }
        TearDown();
    }
}

// Where the children leave the client area uncovered, only the control's
// background may show: not the picker class's own date or button.
TEST_P(FontLayout, NothingOfThePickersFaceShowsInOwnDropDownMode)
{
    for (Look look : kLooks) {
        if (look == Look::NativeDropDown)
            continue;
        SCOPED_TRACE(LookName(look));
        Open(look);
        for (int i = 0; i < kRows; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const HWND hWnd = Control(i);
            const COLORREF background =
                GetSysColor(IsWindowEnabled(hWnd) ? COLOR_WINDOW : COLOR_BTNFACE);
            const RECT client = ClientOf(hWnd);
            const RECT edit = RectIn(Child(hWnd, CTempicor::kEditId), hWnd);
            const RECT button = RectIn(Child(hWnd, CTempicor::kButtonId), hWnd);
            const BitmapPixels pixels = ReadWindowPixels(hWnd, client);
            int foreign = 0;
            for (int y = 0; y < pixels.height; ++y) {
                for (int x = 0; x < pixels.width; ++x) {
                    const POINT pt = {x, y};
                    if (PtInRect(&edit, pt) || PtInRect(&button, pt))
                        continue;
                    foreign += pixels.At(x, y) != background;
                }
            }
            EXPECT_EQ(foreign, 0) << "client " << client << " edit " << edit << " button "
                                  << button;
        }
        TearDown();
    }
}

// In native drop-down mode the picker's own face shows around the edit child,
// but never the picker's own date: no pixel of the text's colour lies outside
// the edit child, left of the picker's button.
TEST_P(FontLayout, ThePickersOwnDateNeverShowsInNativeDropDownMode)
{
    for (Look look : kLooks) {
        if (look != Look::NativeDropDown)
            continue;
        Open(look);
        for (int i = 0; i < kRows; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const HWND hWnd = Control(i);
            const COLORREF text = GetSysColor(IsWindowEnabled(hWnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            const RECT client = ClientOf(hWnd);
            const RECT edit = RectIn(Child(hWnd, CTempicor::kEditId), hWnd);
            const RECT pickerButton = CTempicorWithPickerButton::PickerButtonRect(hWnd);
            const BitmapPixels pixels = ReadWindowPixels(hWnd, client);
            int textPixels = 0;
            for (int y = 0; y < pixels.height; ++y) {
                for (int x = 0; x < pixels.width && x < pickerButton.left; ++x) {
                    const POINT pt = {x, y};
                    if (!PtInRect(&edit, pt))
                        textPixels += pixels.At(x, y) == text;
                }
            }
            EXPECT_EQ(textPixels, 0) << "client " << client << " edit " << edit;
        }
        TearDown();
    }
}

TEST_P(FontLayout, Screenshot)
{
    for (Look look : kLooks) {
        Open(look);
        const std::string name = std::string("font-") + LookName(look) + "-" + GetParam().name +
                                 "-" + std::to_string(ScreenDpi());
        EXPECT_NE(SaveScreenshot(name), "");
        TearDown();
    }
}

// The columns of pixels that hold something other than the background.
int InkColumns(const BitmapPixels& pixels, COLORREF background)
{
    int columns = 0;
    for (int x = 0; x < pixels.width; ++x) {
        for (int y = 0; y < pixels.height; ++y) {
            if (pixels.At(x, y) != background) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

// hWnd's client area as it paints it into a bitmap of size, which may be
// larger than the window.
BitmapPixels PrintedClient(HWND hWnd, SIZE size)
{
    const HDC hScreen = GetDC(nullptr);
    const HDC hDC = CreateCompatibleDC(hScreen);
    const HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ReleaseDC(nullptr, hScreen);
    const HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    SendMessageA(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), PRF_CLIENT | PRF_ERASEBKGND);
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    BitmapPixels pixels = ReadBitmapPixels(hBitmap);
    DeleteObject(hBitmap);
    return pixels;
}

// The text drawn on its own in hFont, in the window's colours: its ink columns.
int TextInkColumns(HFONT hFont, const char* text)
{
    const SIZE extent = TextExtent(nullptr, hFont, text);
    const HDC hScreen = GetDC(nullptr);
    const HDC hDC = CreateCompatibleDC(hScreen);
    const HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, extent.cx + 8, extent.cy);
    ReleaseDC(nullptr, hScreen);
    const HGDIOBJ hOldBitmap = SelectObject(hDC, hBitmap);
    const HGDIOBJ hOldFont = SelectObject(hDC, hFont);
    const RECT all = {0, 0, extent.cx + 8, extent.cy};
    FillRect(hDC, &all, GetSysColorBrush(COLOR_WINDOW));
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    TextOutA(hDC, 0, 0, text, lstrlenA(text));
    SelectObject(hDC, hOldFont);
    SelectObject(hDC, hOldBitmap);
    DeleteDC(hDC);
    const int columns = InkColumns(ReadBitmapPixels(hBitmap), GetSysColor(COLOR_WINDOW));
    DeleteObject(hBitmap);
    return columns;
}

// A control sized to its ideal size shows its date whole: every column of
// ink the text has, none scrolled or cut away.
TEST_P(FontLayout, AtItsIdealSizeTheDateShowsWhole)
{
    constexpr char kLongDate[] = "12/28/2008";
    for (Look look : kLooks) {
        SCOPED_TRACE(LookName(look));
        Open(look);
        const int wantColumns = TextInkColumns(m_pDialog->Font(), kLongDate);
        ASSERT_GT(wantColumns, 0);
        for (int i : {0, 2}) { // enabled, without and with the bitmaps
            SCOPED_TRACE("row " + std::to_string(i));
            CTempicor& control = Control(i);
            control.SetWindowText(kLongDate);
            SIZE ideal = {};
            ASSERT_TRUE(control.SendMessage(DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
            SetWindowPos(control, nullptr, 0, 0, ideal.cx, ideal.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Set again at this size, with the caret at its end: a text too
            // wide would scroll its start away.
            control.SetWindowText(kLongDate);
            const HWND hWndEdit = Child(control, CTempicor::kEditId);
            SendMessageA(hWndEdit, EM_SETSEL, 10, 10);
            SendMessageA(hWndEdit, EM_SCROLLCARET, 0, 0);
            RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            PumpUntilIdle();
            const BitmapPixels shown = ReadWindowPixels(hWndEdit, ClientOf(hWndEdit));
            EXPECT_EQ(InkColumns(shown, GetSysColor(COLOR_WINDOW)), wantColumns)
                << "ideal " << ideal.cx << " x " << ideal.cy << ", edit " << RectIn(hWndEdit, control);
            const RECT edit = RectIn(hWndEdit, control);
            EXPECT_TRUE(Inside(edit, ClientOf(control))) << "edit " << edit;
        }
        EXPECT_NE(SaveScreenshot(std::string("ideal-size-") + LookName(look) + "-" + GetParam().name +
                                 "-" + std::to_string(ScreenDpi())),
                  "");
        TearDown();
    }
}

// A month calendar given a font opens in a popup as large as the calendar
// needs in that font, and shows all of it on the screen.
TEST_P(FontLayout, ThePopupHoldsTheWholeCalendarInItsFont)
{
    for (Look look : kLooks) {
        if (look == Look::NativeDropDown)
            continue; // the picker's own calendar
        SCOPED_TRACE(LookName(look));
        Open(look);
        CTempicor& control = Control(0);
        control.SendMessage(DTM_SETMCFONT, reinterpret_cast<WPARAM>(m_pDialog->Font()), TRUE);
        control.SetWindowText("12/28/2008");
        SetCursorPos(0, 0);
        control.SendMessage(WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                            reinterpret_cast<LPARAM>(Child(control, CTempicor::kButtonId)));
        PumpUntilIdle();
        const auto hWndMonthCal = reinterpret_cast<HWND>(control.SendMessage(DTM_GETMONTHCAL));
        ASSERT_NE(hWndMonthCal, nullptr);
        RECT minimum = {};
        SendMessageA(hWndMonthCal, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&minimum));
        const SIZE need = {minimum.right - minimum.left, minimum.bottom - minimum.top};
        const RECT popupClient = ClientOf(GetParent(hWndMonthCal));
        EXPECT_EQ(popupClient.right, need.cx);
        EXPECT_EQ(popupClient.bottom, need.cy);
        EXPECT_EQ(ClientOf(hWndMonthCal), (RECT{0, 0, need.cx, need.cy}));

        RECT onScreen = {0, 0, need.cx, need.cy};
        MapWindowPoints(hWndMonthCal, nullptr, reinterpret_cast<LPPOINT>(&onScreen), 2);
        EXPECT_TRUE(ReadWindowPixels(nullptr, onScreen) == PrintedClient(hWndMonthCal, need))
            << "the screen shows another picture than the calendar paints at " << need.cx << " x "
            << need.cy;
        EXPECT_NE(SaveScreenshot(std::string("calendar-font-") + LookName(look) + "-" +
                                 GetParam().name + "-" + std::to_string(ScreenDpi())),
                  "");
        control.SendMessage(UWM_CLOSECALENDAR, 0, 0);
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontLayout, testing::ValuesIn(kFonts), NameOfCase());

// One control of the first own drop-down look of this program, in a dialog
// with a font of nPoints.
struct HostedControl {
    explicit HostedControl(int nPoints, int row = 0)
        : themed(kLooks[0] == Look::Classic ? 0 : 1),
          dialog(nPoints, L"MS Shell Dlg", 120, 80)
    {
        EXPECT_TRUE(control.Create(WS_VISIBLE | WS_TABSTOP, dialog.MapRect(7, 7 + 18 * row, 100, 14),
                                   &dialog.wnd, 1000 + static_cast<UINT>(row)));
        PumpUntilIdle();
    }
    HWND Edit() const { return Child(control, CTempicor::kEditId); }
    HFONT ArrowFont() const
    {
        return reinterpret_cast<HFONT>(
            SendMessageA(Child(control, CTempicor::kButtonId), WM_GETFONT, 0, 0));
    }

    ScopedThemed themed;
    FontDialog dialog;
    CTempicor control;
};

int TextHeight(HWND hWnd, HFONT hFont)
{
    return TextExtent(hWnd, hFont, "0123456789:/").cy;
}

// The edit child shows a missing or deleted font in the device context's
// own font: it keeps a line of that, never a height of nothing.
TEST(FontChange, NullOrDeletedFontKeepsALineOfText)
{
    HostedControl host(14);
    const int defaultLine = TextHeight(host.Edit(), nullptr);
    ASSERT_GT(defaultLine, 0);
    const HFONT hDeleted = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                       0, "Tahoma");
    DeleteObject(hDeleted);
    for (HFONT hFont : {static_cast<HFONT>(nullptr), hDeleted}) {
        SCOPED_TRACE(hFont == nullptr ? "null font" : "deleted font");
        host.control.SetFont(hFont, TRUE);
        PumpUntilIdle();
        const RECT edit = RectIn(host.Edit(), host.control);
        EXPECT_GE(ClientOf(host.Edit()).bottom, defaultLine) << "edit " << edit;
        EXPECT_TRUE(Inside(edit, ClientOf(host.control))) << "edit " << edit;
        EXPECT_NE(host.ArrowFont(), nullptr);
    }
}

// A text smaller than the 16-pixel line of 96 dpi gets that line grown to
// the screen's resolution, and the arrow grows with it, so a small font
// keeps the proportions it had at 96 dpi.
TEST(FontChange, ASmallTextGetsTheLineAndArrowOfTheResolution)
{
    const struct {
        int dpi;
        int line;
        int arrow;
    } lines[] = {{96, 16, 13}, {144, 24, 20}};
    const int dpi = ScreenDpi();
    const auto* const want = std::find_if(std::begin(lines), std::end(lines),
                                          [dpi](const auto& l) { return l.dpi == dpi; });
    ASSERT_NE(want, std::end(lines)) << "no line known for " << dpi << " dpi";

    ScopedThemed themed(kLooks[0] == Look::Classic ? 0 : 1);
    FontDialog dialog(6, L"MS Shell Dlg", 120, 80);
    CTempicor control;
    // Taller than the line, so the edit child gets all of it.
    ASSERT_TRUE(control.Create(WS_VISIBLE, {10, 10, 160, 50}, &dialog.wnd, 1000));
    PumpUntilIdle();
    const HWND hWndEdit = Child(control, CTempicor::kEditId);
    ASSERT_LT(TextHeight(hWndEdit, dialog.Font()), want->line) << "a small text";
    // The device context's own text, which the line never falls below.
    ASSERT_LE(TextHeight(hWndEdit, nullptr), want->line);

    const RECT edit = RectIn(hWndEdit, control);
    EXPECT_EQ(edit.bottom - edit.top, want->line) << "edit " << edit;
    const auto hArrowFont = reinterpret_cast<HFONT>(
        SendMessageA(Child(control, CTempicor::kButtonId), WM_GETFONT, 0, 0));
    LOGFONTA lf = {};
    ASSERT_NE(GetObjectA(hArrowFont, sizeof lf, &lf), 0);
    EXPECT_EQ(-lf.lfHeight, want->arrow);
}

// Every control whose text has the same height shows its arrow in the same
// font; the last of them to go deletes it.
TEST(FontChange, ArrowFontIsSharedAndGoesWithItsLastControl)
{
    auto small1 = std::make_unique<HostedControl>(8);
    auto small2 = std::make_unique<HostedControl>(8, 1);
    auto large = std::make_unique<HostedControl>(14, 2);
    const HFONT hSmall = small1->ArrowFont();
    const HFONT hLarge = large->ArrowFont();
    ASSERT_EQ(GetObjectType(hSmall), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(small2->ArrowFont(), hSmall);
    EXPECT_NE(hLarge, hSmall);

    // A control that changes to the large text joins the large font.
    small2->control.SetFont(large->dialog.Font(), TRUE);
    EXPECT_EQ(small2->ArrowFont(), hLarge);
    EXPECT_FALSE(IsDeletedGdiObject(hSmall)) << "still small1's";

    small1.reset();
    EXPECT_TRUE(IsDeletedGdiObject(hSmall));
    large.reset();
    EXPECT_FALSE(IsDeletedGdiObject(hLarge)) << "still small2's";
    small2->control.DestroyWindow();
    EXPECT_TRUE(IsDeletedGdiObject(hLarge));
}

// Counts the messages of a kind that reach a window or its children, sent
// or taken from the queue.
class MessageWatch {
public:
    MessageWatch(HWND hWnd, std::initializer_list<UINT> messages)
    {
        s_hWnd = hWnd;
        s_messages.assign(messages);
        s_nCount = 0;
        m_hSent = SetWindowsHookExA(WH_CALLWNDPROC, &SentHook, nullptr, GetCurrentThreadId());
        m_hPosted = SetWindowsHookExA(WH_GETMESSAGE, &PostedHook, nullptr, GetCurrentThreadId());
    }
    ~MessageWatch()
    {
        UnhookWindowsHookEx(m_hPosted);
        UnhookWindowsHookEx(m_hSent);
    }
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;
    int Count() const { return s_nCount; }

private:
    static void See(HWND hWnd, UINT message)
    {
        if (std::find(s_messages.begin(), s_messages.end(), message) != s_messages.end() &&
            (hWnd == s_hWnd || IsChild(s_hWnd, hWnd)))
            ++s_nCount;
    }
    static LRESULT CALLBACK SentHook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION)
            See(pMsg->hwnd, pMsg->message);
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    static LRESULT CALLBACK PostedHook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
        if (nCode == HC_ACTION && wParam == PM_REMOVE)
            See(pMsg->hwnd, pMsg->message);
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline HWND s_hWnd = nullptr;
    static inline std::vector<UINT> s_messages;
    static inline int s_nCount = 0;
    HHOOK m_hSent = nullptr;
    HHOOK m_hPosted = nullptr;
};

// A font given without the redraw flag paints nothing, however the children
// move and grow with it: the parent redraws when its batch of changes is
// done. With the flag the control repaints.
TEST(FontChange, WithoutTheRedrawFlagNothingPaintsButTheChildrenFollow)
{
    FontDialog large(14, L"MS Shell Dlg", 10, 10);
    for (const BOOL bRedraw : {FALSE, TRUE}) {
        SCOPED_TRACE(bRedraw ? "redraw" : "no redraw");
        HostedControl host(8);
        RedrawWindow(host.control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpUntilIdle();
        const RECT before = RectIn(host.Edit(), host.control);
        int paints = 0;
        {
            MessageWatch watch(host.control, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND});
            host.control.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(large.Font()), bRedraw);
            PumpUntilIdle();
            paints = watch.Count();
        }
        if (bRedraw)
            EXPECT_GT(paints, 0);
        else
            EXPECT_EQ(paints, 0);
        const RECT edit = RectIn(host.Edit(), host.control);
        EXPECT_GT(edit.bottom - edit.top, before.bottom - before.top) << "edit " << edit;
        EXPECT_GE(ClientOf(host.Edit()).bottom, TextHeight(host.Edit(), large.Font()));
    }
}

// Held-back paints are only those the font change caused: a child that had
// to paint before it still does (the control has no WS_CLIPCHILDREN, so
// validating the control alone must not reach into its children).
TEST(FontChange, WithoutTheRedrawFlagWhatWasToPaintStillPaints)
{
    FontDialog large(14, L"MS Shell Dlg", 10, 10);
    HostedControl host(8);
    RedrawWindow(host.control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpUntilIdle();
    ASSERT_FALSE(GetUpdateRect(host.control, nullptr, FALSE));
    InvalidateRect(host.Edit(), nullptr, FALSE);
    host.control.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(large.Font()), FALSE);
    EXPECT_TRUE(GetUpdateRect(host.Edit(), nullptr, FALSE));
}

// Fonts to change to: one with a larger text, and a copy of the dialog's
// (another handle, the same text).
struct OtherFonts {
    HFONT hLarger;
    HFONT hSameHeight;
};

struct ChangeCase {
    const char* name;
    void (*change)(HostedControl& host, const OtherFonts& fonts);
    int moves;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

void Resize(HostedControl& host, int dx)
{
    RECT window = RectIn(host.control, host.dialog.wnd);
    SetWindowPos(host.control, nullptr, 0, 0, window.right - window.left + dx,
                 window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

const ChangeCase kChanges[] = {
    {"SameSizeAgain", [](HostedControl& host, const OtherFonts&) { Resize(host, 0); }, 0},
    {"SizeMessageOfTheSameSize",
     [](HostedControl& host, const OtherFonts&) {
         const RECT client = ClientOf(host.control);
         host.control.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
     },
     0},
    {"SameFontAgain",
     [](HostedControl& host, const OtherFonts&) { host.control.SetFont(host.dialog.Font(), TRUE); },
     0},
    {"OtherFontOfTheSameHeight",
     [](HostedControl& host, const OtherFonts& fonts) { host.control.SetFont(fonts.hSameHeight, TRUE); },
     0},
    {"LargerFont",
     [](HostedControl& host, const OtherFonts& fonts) { host.control.SetFont(fonts.hLarger, TRUE); },
     1},
    {"Wider", [](HostedControl& host, const OtherFonts&) { Resize(host, 10); }, 1},
};

class LayoutPasses : public testing::TestWithParam<ChangeCase> {};

// One pass for each real change of size or font; the same size or font
// again moves nothing.
TEST_P(LayoutPasses, OnlyForARealChange)
{
    HostedControl host(8);
    FontDialog large(14, L"MS Shell Dlg", 10, 10);
    LOGFONTA lf = {};
    GetObjectA(host.dialog.Font(), sizeof lf, &lf);
    const HFONT hCopy = CreateFontIndirectA(&lf);
    {
        // Each layout pass moves the edit child once.
        MessageWatch moves(host.Edit(), {WM_WINDOWPOSCHANGING});
        GetParam().change(host, {large.Font(), hCopy});
        PumpUntilIdle();
        EXPECT_EQ(moves.Count(), GetParam().moves);
    }
    host.control.DestroyWindow();
    DeleteObject(hCopy);
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutPasses, testing::ValuesIn(kChanges), NameOfCase());

} // namespace
