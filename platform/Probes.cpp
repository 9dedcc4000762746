#include "Probes.h"

#include "ProbeSeams.h"

#include <atomic>

static_assert(sizeof(DLLVERSIONINFO) == 20, "DllGetVersion expects the 20-byte record");
static_assert(sizeof(OSVERSIONINFOA) == 148, "GetVersionExA expects the 148-byte record");

namespace {

// Threads with controls ask at the same time: the answer is stored before
// the flag that says it is there.
std::atomic<int> s_bVistaDetermined = 0;
std::atomic<int> s_bVistaOrLater = 0;

} // namespace

ProbeSeams& GetProbeSeams()
{
    // Local, so it is filled on first use whatever the order of static
    // initialisation (the address of an imported function is no constant).
    static ProbeSeams s_seams = {::GetVersionExA, nullptr};
    return s_seams;
}

void ResetVistaOrLaterCache()
{
    s_bVistaDetermined = 0;
    s_bVistaOrLater = 0;
}

DWORD GetComCtlMajorVersion()
{
    HMODULE hComCtl = ::LoadLibraryA("COMCTL32.DLL");
    if (hComCtl == nullptr)
        return 0;

    DLLGETVERSIONPROC pfnDllGetVersion = GetProbeSeams().m_pfnDllGetVersion;
    if (pfnDllGetVersion == nullptr) {
        pfnDllGetVersion = reinterpret_cast<DLLGETVERSIONPROC>(
            reinterpret_cast<void (*)()>(::GetProcAddress(hComCtl, "DllGetVersion")));
    }
    if (pfnDllGetVersion == nullptr) {
        ::FreeLibrary(hComCtl);
        return 0;
    }

    DLLVERSIONINFO info = {};
    info.cbSize = sizeof(info);
    // The result code is not needed: a failing call leaves the major at 0.
    pfnDllGetVersion(&info);

    ::FreeLibrary(hComCtl);
    return info.dwMajorVersion;
}

BOOL IsVistaOrLater()
{
    if (s_bVistaDetermined)
        return s_bVistaOrLater;

    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetProbeSeams().m_pfnGetVersionExA(&info))
        return FALSE;

    const BOOL bVistaOrLater = info.dwMajorVersion >= 6 ? TRUE : FALSE;
    s_bVistaOrLater = bVistaOrLater;
    s_bVistaDetermined = 1;
    return bVistaOrLater;
}
