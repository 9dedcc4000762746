/*
 * Manages the lifetime of GDI handles. Creating or loading into a wrapper first deletes the object
 * it holds, and the destructor deletes the last one. Detach hands the handle to the caller, who
 * must then delete it.
 */
#include "Gdi.h"

#include <cstring>

#include "WinApp.h"

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach clears the member first, so a later call or the destructor finds nothing to delete.
    return ::DeleteObject(Detach());
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, HDC hDC)
{
    DeleteObject();
    const HDC hDCScreen = hDC != nullptr ? nullptr : GetDC(nullptr);
    const HDC hDCMeasure = hDC != nullptr ? hDC : hDCScreen;
    LOGFONTA lf = {};
    // At 96 dpi, 90 tenths of a point give 90 * 96 / 720 = 12, hence -12; the minus sign requests
    // character height rather than cell height.
    lf.lfHeight = -MulDiv(nPointSize, GetDeviceCaps(hDCMeasure, LOGPIXELSY), 720);
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    if (hDCScreen != nullptr)
        ReleaseDC(nullptr, hDCScreen);
    m_hObject = CreateFontIndirectA(&lf);
    return m_hObject != nullptr;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(nullptr, nIDResource);
}

BOOL CBitmap::LoadBitmap(HINSTANCE hModule, UINT nIDResource)
{
    DeleteObject();
    m_hObject = ::LoadBitmapA(hModule != nullptr ? hModule : AfxGetInstanceHandle(),
                              MAKEINTRESOURCEA(nIDResource));
    return m_hObject != nullptr;
}

BOOL CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    std::memset(pBitMap, 0, sizeof *pBitMap);
    return GetObjectA(m_hObject, sizeof *pBitMap, pBitMap) != 0;
}

CMemoryDC::CMemoryDC(HDC hDCCompatible, HGDIOBJ hSelect)
    : m_hDC(CreateCompatibleDC(hDCCompatible)),
      m_hOld(m_hDC != nullptr ? SelectObject(m_hDC, hSelect) : nullptr)
{
}

CMemoryDC::~CMemoryDC()
{
    if (m_hDC != nullptr) {
        // GDI cannot delete a bitmap while it is selected, so the old object goes back in first.
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
    }
}
