// Small helpers the control's window tests share: forcing a look, reading
// children's places and bitmaps' pixels.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "Pump.h"
#include "ThemeApi.h"

// Holds the themed cache at a value for the scope, so that a test can reach
// the themed looks on a platform that answers "classic".
class ScopedThemed {
public:
    explicit ScopedThemed(int nThemed) : m_nPrevious(theThemeApi.m_nThemed)
    {
        theThemeApi.m_nThemed = nThemed;
    }
    ~ScopedThemed() { theThemeApi.m_nThemed = m_nPrevious; }
    ScopedThemed(const ScopedThemed&) = delete;
    ScopedThemed& operator=(const ScopedThemed&) = delete;

private:
    int m_nPrevious;
};

// A window's text, whole.
inline std::string WindowTextOf(HWND hWnd)
{
    const int length = GetWindowTextLengthA(hWnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(hWnd, text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// hWnd's window rectangle in hWndParent's client coordinates.
inline RECT RectIn(HWND hWnd, HWND hWndParent)
{
    RECT rect = {};
    GetWindowRect(hWnd, &rect);
    MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

inline bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

inline std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

struct BitmapPixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // top row first

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    friend bool operator==(const BitmapPixels&, const BitmapPixels&) = default;
};

// The colours of a bitmap's pixels; empty for a handle that is no bitmap.
inline BitmapPixels ReadBitmapPixels(HBITMAP hBitmap)
{
    BitmapPixels result;
    BITMAP bm = {};
    if (hBitmap == nullptr || GetObjectA(hBitmap, sizeof bm, &bm) == 0)
        return result;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = bm.bmWidth;
    bmi.bmiHeader.biHeight = -bm.bmHeight; // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bits(static_cast<size_t>(bm.bmWidth * bm.bmHeight));
    const HDC hDC = GetDC(nullptr);
    const int rows = GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(bm.bmHeight), bits.data(), &bmi,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, hDC);
    if (rows != bm.bmHeight)
        return result;
    result.width = bm.bmWidth;
    result.height = bm.bmHeight;
    for (DWORD bgr : bits)
        result.pixels.push_back(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
    return result;
}

// A bitmap resource of the test program, as pixels.
inline BitmapPixels ReadResourceBitmap(UINT nID)
{
    const HBITMAP hBitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nID));
    BitmapPixels result = ReadBitmapPixels(hBitmap);
    if (hBitmap != nullptr)
        DeleteObject(hBitmap);
    return result;
}

// What a window's client area shows in rect, read back from its device context.
inline BitmapPixels ReadWindowPixels(HWND hWnd, const RECT& rect)
{
    BitmapPixels result;
    result.width = rect.right - rect.left;
    result.height = rect.bottom - rect.top;
    const HDC hDC = GetDC(hWnd);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            result.pixels.push_back(GetPixel(hDC, x, y));
    }
    ReleaseDC(hWnd, hDC);
    return result;
}

// The client area of hWnd in its own window's coordinates.
inline RECT ClientInWindow(HWND hWnd)
{
    RECT client = {};
    GetClientRect(hWnd, &client);
    POINT origin = {0, 0};
    ClientToScreen(hWnd, &origin);
    RECT window = {};
    GetWindowRect(hWnd, &window);
    OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    return client;
}

// What the picker class's own processing makes of the client area: a plain
// picker window with the size and the final styles of hWndControl.
inline RECT PlainPickerClient(HWND hWndControl)
{
    const HWND hWndParent = GetParent(hWndControl);
    const RECT window = RectIn(hWndControl, hWndParent);
    const auto style = static_cast<DWORD>(GetWindowLongA(hWndControl, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(hWndControl, GWL_EXSTYLE));
    const HWND hPicker = CreateWindowExA(exStyle, DATETIMEPICK_CLASSA, "", style & ~WS_VISIBLE,
                                         window.left, window.top, window.right - window.left,
                                         window.bottom - window.top, hWndParent, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    // The picker may add an edge of its own at creation; give it the same.
    SetWindowLongA(hPicker, GWL_EXSTYLE, static_cast<LONG>(exStyle));
    SetWindowPos(hPicker, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const RECT client = ClientInWindow(hPicker);
    DestroyWindow(hPicker);
    return client;
}

// Presses the picker class's own drop-down button of hWnd, at the right end
// of its client area. By messages: the platform tells no button rectangle,
// and on the control the edit child covers the spot.
inline void PressPickersOwnButton(HWND hWnd)
{
    RECT client = {};
    GetClientRect(hWnd, &client);
    const LPARAM at = MAKELPARAM(client.right - 4, client.bottom / 2);
    SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(hWnd, WM_LBUTTONUP, 0, at);
    PumpUntilIdle();
}
