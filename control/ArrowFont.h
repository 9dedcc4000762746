// The "Marlett" font that shows the drop-down button's arrow glyph. One
// font of each size serves every control of the process, on any thread; each
// control holds one reference, and the last one to let go of a size deletes
// its font.
#pragma once

#include <windows.h>

class CArrowFont {
public:
    CArrowFont() = default;
    ~CArrowFont() { Reset(); }
    CArrowFont(const CArrowFont&) = delete;
    CArrowFont& operator=(const CArrowFont&) = delete;

    // Holds the font whose em is nHeight pixels, letting go of the one held
    // before; true when the font held changed.
    bool SetHeight(int nHeight);
    // Lets go of the font held, if any.
    void Reset();
    HFONT Get() const { return m_hFont; }

private:
    HFONT m_hFont = nullptr;
    int m_nHeight = 0;
};
