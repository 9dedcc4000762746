// Visual-style entry points for tests: the platform's own, watched, plus a
// "DATEPICKER" part with a known content rectangle. This platform's visual
// style has no date-picker part, which Vista's has; every other class goes
// to the platform's entry points, and what they draw is recorded.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ThemeApi.h"

struct ThemeDraw {
    HTHEME hTheme;
    int part;
    int state;
    RECT rect;
    bool clipped;
};

struct ThemeCalls {
    // What the stand-in offers.
    bool openAvailable = true;
    bool themeOpens = true; // the date-picker part opens
    bool contentAvailable = true;
    HRESULT contentResult = S_OK;
    bool closeAvailable = true;
    // At 0 or more the content is the bounds less this on every side, as
    // Vista's part gives for any size; below 0 it is kDatePickerContent.
    int contentInset = -1;

    // What was asked of it.
    std::vector<std::wstring> opened; // class lists, in order
    std::vector<HTHEME> openedHandles;
    std::vector<RECT> contentBounds;
    bool contentSameRectangle = true;
    bool contentValidDc = true;
    int contentPart = -1;
    int contentState = -1;
    std::vector<HTHEME> closed;
    std::vector<ThemeDraw> draws;
};

// The date-picker part's handle and content rectangle.
inline const HTHEME kDatePickerTheme = reinterpret_cast<HTHEME>(0x7E57);
inline constexpr RECT kDatePickerContent = {3, 3, 117, 19};

// Puts the stand-in into theThemeApi for the scope (one scope at a time).
class ScopedThemeStandIn {
public:
    explicit ScopedThemeStandIn(ThemeCalls& calls) : m_saved{}
    {
        theThemeApi.Load();
        SaveInto(m_saved);
        s_real = m_saved;
        s_pCalls = &calls;
        theThemeApi.m_pfnOpenThemeData = calls.openAvailable ? &Open : nullptr;
        theThemeApi.m_pfnCloseThemeData = calls.closeAvailable ? &Close : nullptr;
        theThemeApi.m_pfnGetThemeBackgroundContentRect = calls.contentAvailable ? &Content : nullptr;
        theThemeApi.m_pfnDrawThemeBackground = m_saved.pfnDraw != nullptr ? &Draw : nullptr;
    }
    ~ScopedThemeStandIn()
    {
        theThemeApi.m_pfnOpenThemeData = m_saved.pfnOpen;
        theThemeApi.m_pfnCloseThemeData = m_saved.pfnClose;
        theThemeApi.m_pfnGetThemeBackgroundContentRect = m_saved.pfnContent;
        theThemeApi.m_pfnDrawThemeBackground = m_saved.pfnDraw;
        s_pCalls = nullptr;
    }
    ScopedThemeStandIn(const ScopedThemeStandIn&) = delete;
    ScopedThemeStandIn& operator=(const ScopedThemeStandIn&) = delete;

private:
    struct EntryPoints {
        PfnOpenThemeData pfnOpen;
        PfnCloseThemeData pfnClose;
        PfnGetThemeBackgroundContentRect pfnContent;
        PfnDrawThemeBackground pfnDraw;
    };

    static void SaveInto(EntryPoints& e)
    {
        e.pfnOpen = theThemeApi.m_pfnOpenThemeData;
        e.pfnClose = theThemeApi.m_pfnCloseThemeData;
        e.pfnContent = theThemeApi.m_pfnGetThemeBackgroundContentRect;
        e.pfnDraw = theThemeApi.m_pfnDrawThemeBackground;
    }

    static HTHEME WINAPI Open(HWND hWnd, LPCWSTR pszClassList)
    {
        HTHEME hTheme = nullptr;
        if (std::wstring(pszClassList) == L"DATEPICKER")
            hTheme = s_pCalls->themeOpens ? kDatePickerTheme : nullptr;
        else if (s_real.pfnOpen != nullptr)
            hTheme = s_real.pfnOpen(hWnd, pszClassList);
        s_pCalls->opened.push_back(pszClassList);
        s_pCalls->openedHandles.push_back(hTheme);
        return hTheme;
    }

    static HRESULT WINAPI Close(HTHEME hTheme)
    {
        s_pCalls->closed.push_back(hTheme);
        if (hTheme == kDatePickerTheme)
            return S_OK;
        return s_real.pfnClose != nullptr ? s_real.pfnClose(hTheme) : E_HANDLE;
    }

    static HRESULT WINAPI Content(HTHEME hTheme, HDC hDC, int iPartId, int iStateId,
                                  const RECT* pBounding, RECT* pContent)
    {
        if (hTheme != kDatePickerTheme)
            return s_real.pfnContent != nullptr
                       ? s_real.pfnContent(hTheme, hDC, iPartId, iStateId, pBounding, pContent)
                       : E_HANDLE;
        ThemeCalls& calls = *s_pCalls;
        calls.contentBounds.push_back(*pBounding);
        calls.contentSameRectangle = calls.contentSameRectangle && pBounding == pContent;
        calls.contentValidDc = calls.contentValidDc && GetObjectType(hDC) == OBJ_DC;
        calls.contentPart = iPartId;
        calls.contentState = iStateId;
        if (calls.contentResult == S_OK && calls.contentInset >= 0) {
            *pContent = *pBounding;
            InflateRect(pContent, -calls.contentInset, -calls.contentInset);
        } else if (calls.contentResult == S_OK) {
            *pContent = kDatePickerContent;
        }
        return calls.contentResult;
    }

    static HRESULT WINAPI Draw(HTHEME hTheme, HDC hDC, int iPartId, int iStateId,
                               const RECT* pRect, const RECT* pClipRect)
    {
        s_pCalls->draws.push_back({hTheme, iPartId, iStateId, *pRect, pClipRect != nullptr});
        if (hTheme == kDatePickerTheme)
            return S_OK;
        return s_real.pfnDraw(hTheme, hDC, iPartId, iStateId, pRect, pClipRect);
    }

    static inline ThemeCalls* s_pCalls = nullptr;
    static inline EntryPoints s_real = {};
    EntryPoints m_saved;
};
