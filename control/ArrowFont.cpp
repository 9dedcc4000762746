/*
 * Keeps one reference per control to a font in a process-wide table keyed by height. SetHeight
 * swaps that reference and Reset gives it up, both holding the lock while they touch the table.
 */
#include "ArrowFont.h"

#include "SharedBySize.h"

namespace {

// Controls of every thread share the fonts: the table is used under a lock.
SRWLOCK s_fontsLock = SRWLOCK_INIT;

SharedBySize<HFONT>& ArrowFonts()
{
    static SharedBySize<HFONT> fonts;
    return fonts;
}

class FontsLocked {
public:
    FontsLocked() { AcquireSRWLockExclusive(&s_fontsLock); }
    ~FontsLocked() { ReleaseSRWLockExclusive(&s_fontsLock); }
    FontsLocked(const FontsLocked&) = delete;
    FontsLocked& operator=(const FontsLocked&) = delete;
};

HFONT MakeMarlett(int nHeight)
{
    LOGFONTA lf = {};
    // A negative height asks for the em height; a positive one would mean the cell height.
    lf.lfHeight = -nHeight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "Marlett", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

void DeleteFont(HFONT hFont)
{
    DeleteObject(hFont);
}

} // namespace

bool CArrowFont::SetHeight(int nHeight)
{
    // A null font is not taken as held, so a failed creation is tried again at the same height.
    if (m_hFont != nullptr && nHeight == m_nHeight)
        return false;
    const HFONT hOld = m_hFont;
    const FontsLocked locked;
    m_hFont = ArrowFonts().Acquire(nHeight, &MakeMarlett);
    m_nHeight = nHeight;
    if (hOld != nullptr)
        ArrowFonts().Release(hOld, &DeleteFont);
    return m_hFont != hOld;
}

void CArrowFont::Reset()
{
    if (m_hFont != nullptr) {
        const FontsLocked locked;
        ArrowFonts().Release(m_hFont, &DeleteFont);
    }
    m_hFont = nullptr;
    m_nHeight = 0;
}
