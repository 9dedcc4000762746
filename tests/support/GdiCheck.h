// Checks on GDI handles. The platform does not count a process's GDI
// objects (GetGuiResources answers 0), so a leak test asks whether a handle
// that should be gone is.
#pragma once

#include <windows.h>

inline bool IsDeletedGdiObject(HGDIOBJ hObject)
{
    return GetObjectType(hObject) == 0;
}
