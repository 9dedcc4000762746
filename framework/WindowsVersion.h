// The oldest Windows these headers are written for. A host may build for a
// later one; defining an older one stops its build here.
#pragma once

#include <windows.h>

#if _WIN32_WINNT < 0x0501 || WINVER < 0x0501
#error "Tempicor needs _WIN32_WINNT and WINVER of 0x0501 (Windows XP) or later"
#endif
