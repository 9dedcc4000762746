// Version probes: which common-controls library the process got, and whether
// the system is Windows Vista or later (where the picker draws its own
// drop-down button).
#pragma once

#include <windows.h>

// Major version of the process's COMCTL32.DLL; 0 when it cannot be told.
DWORD GetComCtlMajorVersion();

// Major system version 6 or more. Cached after the first successful query;
// a failing query returns 0 and is retried on the next call.
BOOL IsVistaOrLater();
