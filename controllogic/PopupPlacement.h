// Where the calendar popup goes: under the control, lined up with the edit
// child, or above the control when the work area has no room below. Plain
// arithmetic on screen rectangles, kept apart from the windows.
#pragma once

#include "PlainRect.h"

// The control's window and client rectangles, the edit child's client
// rectangle and the work area, all in screen coordinates; the popup is
// width by height. Only the work area's bottom and left edges are heeded.
PlainRect PlacePopup(const PlainRect& window, const PlainRect& client, const PlainRect& edit,
                     int width, int height, const PlainRect& workArea, bool bRightAlign);
