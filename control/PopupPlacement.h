// Where the calendar popup goes: under the control, lined up with the edit
// child, or above the control when the work area has no room below. Plain
// arithmetic on screen rectangles, kept apart from the windows.
#pragma once

struct PopupRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const PopupRect&, const PopupRect&) = default;
};

// The control's window and client rectangles, the edit child's client
// rectangle and the work area, all in screen coordinates; the popup is
// width by height. Only the work area's bottom and left edges are heeded.
PopupRect PlacePopup(const PopupRect& window, const PopupRect& client, const PopupRect& edit,
                     int width, int height, const PopupRect& workArea, bool bRightAlign);
