/*
 * Copies the screen into an in-memory bitmap, repacks the pixels as RGB rows without padding, has
 * them encoded as PNG and writes the result to disk. The grab comes first, so a failed copy
 * creates neither directory nor file. A failed grab, open, write or close gives an empty string,
 * which is how a caller tells failure from a path.
 */
#include "Screenshot.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PngWriter.h"

namespace {

// The screen as rows of RGB bytes, top row first.
bool GrabScreen(int& width, int& height, std::vector<std::uint8_t>& rgb)
{
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height; // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;

    // What windows drew reaches the display when their thread next waits for
    // messages; a wait that returns at once is enough and dispatches nothing.
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);

    const HDC hDCScreen = GetDC(nullptr);
    void* bits = nullptr;
    const HBITMAP hBitmap = CreateDIBSection(hDCScreen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (hBitmap != nullptr) {
        const HDC hDCMemory = CreateCompatibleDC(hDCScreen);
        const HGDIOBJ hOld = SelectObject(hDCMemory, hBitmap);
        ok = BitBlt(hDCMemory, 0, 0, width, height, hDCScreen, 0, 0, SRCCOPY) != FALSE;
        // GDI may still hold the blit in its batch; the flush completes it before the loop below
        // reads the bitmap's memory directly.
        GdiFlush();
        SelectObject(hDCMemory, hOld);
        DeleteDC(hDCMemory);
    }
    ReleaseDC(nullptr, hDCScreen);
    if (ok) {
        // DIB rows are padded to a multiple of four bytes: 1366 pixels take 4098 bytes, but the
        // next row starts at 4100. The output has no padding, so source and target advance
        // differently.
        const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
        rgb.resize(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height));
        const auto* src = static_cast<const std::uint8_t*>(bits);
        std::uint8_t* dst = rgb.data();
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = src + stride * static_cast<std::size_t>(y);
            for (int x = 0; x < width; ++x, row += 3) {
                *dst++ = row[2]; // the DIB holds blue, green, red
                *dst++ = row[1];
                *dst++ = row[0];
            }
        }
    }
    // The memory behind bits belongs to the bitmap, so the bitmap has to outlive the copy above.
    if (hBitmap != nullptr)
        DeleteObject(hBitmap);
    return ok;
}

std::string ScreenshotDirectory()
{
    const char* dir = std::getenv("TEMPICOR_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0')
        return ".";
    std::string path = dir;
    // A Unix path from the test environment: Wine shows the root as drive Z.
    if (path[0] == '/') {
        // "/tmp/shots" becomes "Z:\tmp\shots"; a path without a leading slash is used as it
        // stands.
        path = "Z:" + path;
        std::replace(path.begin(), path.end(), '/', '\\');
    }
    // The result is ignored because an existing directory also makes the call fail. If the
    // directory really is missing afterwards, fopen in SaveScreenshot fails.
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

} // namespace

std::string SaveScreenshot(const std::string& name)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    if (!GrabScreen(width, height, rgb))
        return {};
    const std::vector<std::uint8_t> png = EncodePng(width, height, rgb);

    const std::string path = ScreenshotDirectory() + "\\" + name + ".png";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return {};
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closed on its own line so that a short write still releases the file; buffered bytes can
    // also fail to reach the disk here.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? path : std::string();
}
