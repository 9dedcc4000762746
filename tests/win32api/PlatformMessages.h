// Every WM_*, EM_*, DTM_* and CCM_* macro of the platform headers, listed by
// the build (ListMessages.cmake).
#pragma once

#include "PlatformHeaders.h"

struct PlatformMessage {
    const char* name;
    unsigned long long value;
};

inline const PlatformMessage kPlatformMessages[] = {
#include "PlatformMessages.inc"
};
