// Makes the probes report a chosen look while it lives: themed or classic,
// Vista or later or before. Create the control inside its scope, since the
// control picks own or native drop-down mode at creation.
#pragma once

#include <windows.h>

#include "ProbeSeams.h"
#include "Probes.h"
#include "ThemeApi.h"

class LookOverride {
public:
    LookOverride(bool bThemed, bool bVista) : m_pfnPrevious(GetProbeSeams().m_pfnGetVersionExA)
    {
        s_bVista = bVista;
        GetProbeSeams().m_pfnGetVersionExA = &FakeGetVersionEx;
        ResetVistaOrLaterCache();
        theThemeApi.m_nThemed = bThemed ? 1 : 0;
    }
    ~LookOverride()
    {
        GetProbeSeams().m_pfnGetVersionExA = m_pfnPrevious;
        ResetVistaOrLaterCache();
        theThemeApi.m_nThemed = -1;
    }
    LookOverride(const LookOverride&) = delete;
    LookOverride& operator=(const LookOverride&) = delete;

private:
    static BOOL WINAPI FakeGetVersionEx(LPOSVERSIONINFOA pInfo)
    {
        pInfo->dwMajorVersion = s_bVista ? 6 : 5;
        pInfo->dwMinorVersion = 1;
        pInfo->dwPlatformId = VER_PLATFORM_WIN32_NT;
        return TRUE;
    }

    static inline bool s_bVista = true;
    BOOL(WINAPI* m_pfnPrevious)(LPOSVERSIONINFOA);
};
