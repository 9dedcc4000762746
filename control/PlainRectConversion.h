// Between the platform's RECT and the placement arithmetic's PlainRect.
#pragma once

#include <windows.h>

#include "PlainRect.h"

inline RECT ToRect(const PlainRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

inline PlainRect ToPlainRect(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}
