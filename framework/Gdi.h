// Owning wrappers of GDI objects and device contexts.
#pragma once

#include "WindowsVersion.h"

class CGdiObject {
public:
    CGdiObject() = default;
    ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    // Gives up ownership and returns the handle.
    HGDIOBJ Detach();
    BOOL DeleteObject();
};

class CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    // nPointSize in tenths of a point; without a device context the screen's
    // resolution converts it.
    BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, HDC hDC = nullptr);
    HFONT Detach() { return static_cast<HFONT>(CGdiObject::Detach()); }
};

class CBitmap : public CGdiObject {
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    // From the program's resources.
    BOOL LoadBitmap(UINT nIDResource);
    // From the resources of hModule (a null module: the program's).
    BOOL LoadBitmap(HINSTANCE hModule, UINT nIDResource);
    BOOL GetBitmap(BITMAP* pBitMap) const;
    HBITMAP Detach() { return static_cast<HBITMAP>(CGdiObject::Detach()); }
};

// GetDC/ReleaseDC for a window's client area.
class CClientDC {
public:
    explicit CClientDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(GetDC(hWnd)) {}
    ~CClientDC()
    {
        if (m_hDC != nullptr)
            ReleaseDC(m_hWnd, m_hDC);
    }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// BeginPaint/EndPaint.
class CPaintDC {
public:
    explicit CPaintDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(BeginPaint(hWnd, &m_ps)) {}
    ~CPaintDC() { EndPaint(m_hWnd, &m_ps); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_ps = {};
    HDC m_hDC;
};

// A memory device context compatible with another, with one object selected
// into it for its lifetime.
class CMemoryDC {
public:
    CMemoryDC(HDC hDCCompatible, HGDIOBJ hSelect);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
