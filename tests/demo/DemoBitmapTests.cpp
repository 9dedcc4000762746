// Before Vista the demo gives the control bitmaps 130 and 131 for its
// drop-down button. This program runs with Wine reporting Windows XP.
#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "DemoDialog.h"
#include "Gdi.h"
#include "Probes.h"
#include "TempicorButton.h"

namespace {

// The pixels of a bitmap as 32-bit colours, top row first.
std::vector<std::uint32_t> Pixels(HBITMAP hBitmap)
{
    BITMAP bm = {};
    // A null handle or a failing GetObject gives an empty vector, which differs from the pixels of
    // a real image.
    if (hBitmap == nullptr || GetObjectA(hBitmap, sizeof bm, &bm) == 0)
        return {};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for the top row first; a positive one would give the rows
    // bottom up.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows need no padding, so width times height entries are exactly what
    // GetDIBits writes: 13 by 12 gives 156.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight);
    const HDC hDC = GetDC(nullptr);
    GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hDC);
    return pixels;
}

std::vector<std::uint32_t> ResourcePixels(UINT nID)
{
    CBitmap bitmap;
    // A function that returns a value cannot use ASSERT_TRUE, so a failed load is recorded here
    // and the test goes on.
    EXPECT_TRUE(bitmap.LoadBitmap(nID));
    return Pixels(bitmap);
}

} // namespace

TEST_F(DemoDialogTest, ButtonShowsBitmap130AndWhenDisabled131)
{
    ASSERT_FALSE(IsVistaOrLater()) << "this program must run as Windows XP";
    EXPECT_EQ(dlg.m_dateEdit.GetBitmapId(), static_cast<UINT>(IDB_DROPDOWN));
    EXPECT_EQ(dlg.m_dateEdit.GetDisabledBitmapId(), static_cast<UINT>(IDB_DROPDOWN_DISABLED));
    ASSERT_NE(dlg.m_dateEdit.GetButton(), nullptr);
    const HWND hWndButton = dlg.m_dateEdit.GetButton()->m_hWnd;
    // The button is asked again at every call, so the same lambda serves before and after each
    // change of state.
    const auto shown = [hWndButton] {
        return Pixels(reinterpret_cast<HBITMAP>(SendMessageA(hWndButton, BM_GETIMAGE, IMAGE_BITMAP, 0)));
    };
    const std::vector<std::uint32_t> normal = ResourcePixels(IDB_DROPDOWN);
    const std::vector<std::uint32_t> disabled = ResourcePixels(IDB_DROPDOWN_DISABLED);
    // These two checks give the later comparisons their meaning: two empty vectors, or two equal
    // images, would match whatever the button showed.
    ASSERT_EQ(normal.size(), 13u * 12u);
    ASSERT_NE(normal, disabled);

    EXPECT_NE(GetWindowLongA(hWndButton, GWL_STYLE) & BS_BITMAP, 0);
    EXPECT_EQ(shown(), normal);

    dlg.m_dateEdit.EnableWindow(FALSE);
    PumpUntilIdle();
    EXPECT_EQ(shown(), disabled);

    dlg.m_dateEdit.EnableWindow(TRUE);
    PumpUntilIdle();
    EXPECT_EQ(shown(), normal);
}
