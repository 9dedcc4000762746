// Counts the GDI objects that one module's own code (the control and the
// class library, linked into a program or into tempicor.dll) creates and
// deletes, by routing that module's imports of the creating and deleting
// functions through counters. The platform's own objects (those of the
// standard picker) are not seen; the system's counts are not available
// under Wine.
#pragma once

#include <windows.h>

namespace GdiCounter {

// Routes hModule's imports; once per process, for one module.
void Install(HMODULE hModule = GetModuleHandleA(nullptr));
// Objects created and not yet deleted, by all threads.
long Live();

} // namespace GdiCounter
