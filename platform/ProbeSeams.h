// The platform calls the version probes make, replaceable so tests can reach
// answers this machine never gives (an older system, a failing query).
// Kept out of Probes.h so the control does not see <shlwapi.h>'s macros.
#pragma once

#include <windows.h>

#include <shlwapi.h> // DLLVERSIONINFO, DLLGETVERSIONPROC; nothing to import

struct ProbeSeams
{
    BOOL(WINAPI* m_pfnGetVersionExA)(LPOSVERSIONINFOA pVersionInfo); // ::GetVersionExA
    DLLGETVERSIONPROC m_pfnDllGetVersion; // null: COMCTL32.DLL's own export
};

ProbeSeams& GetProbeSeams();

// Forgets what IsVistaOrLater found, so a test can start from scratch.
void ResetVistaOrLaterCache();
