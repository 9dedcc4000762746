// Where the calendar popup goes: under the control, lined up with the edit
// child, or above the control when the work area has no room below. Plain
// arithmetic on screen rectangles, kept apart from the windows.
#pragma once

#include "PlainRect.h"

// The control's window and client rectangles, the edit child's client
// rectangle and the work area of the monitor that holds the control, all in
// screen coordinates with left <= right; the popup is width by height.
// The popup starts at the edit child's leading edge (its left edge, or its
// right edge in a mirrored layout), at the trailing edge when bRightAlign.
// Only the work area's bottom edge and the leading side are heeded: a popup
// that would start before the work area is moved onto it.
PlainRect PlacePopup(const PlainRect& window, const PlainRect& client, const PlainRect& edit,
                     int width, int height, const PlainRect& workArea, bool bRightAlign,
                     bool bMirrored);
