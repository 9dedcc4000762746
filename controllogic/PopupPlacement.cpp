/*
 * Works in three steps: anchor the rectangle to the edit and the client area's bottom, flip it
 * above the window if it overruns the work area's bottom, then shift it sideways on the leading
 * side.
 */
#include "PopupPlacement.h"

PlainRect PlacePopup(const PlainRect& window, const PlainRect& client, const PlainRect& edit,
                     int width, int height, const PlainRect& workArea, bool bRightAlign,
                     bool bMirrored)
{
    PlainRect popup;
    popup.top = client.bottom;
    popup.bottom = popup.top + height;
    // A mirrored layout leads from the right: both rules turn round.
    if (bRightAlign != bMirrored) {
        popup.right = edit.right;
        popup.left = edit.right - width;
    } else {
        popup.left = edit.left;
        popup.right = edit.left + width;
    }
    if (popup.bottom > workArea.bottom) {
        // Flipped: it ends just above the control's window.
        const int up = (window.bottom - window.top) + height;
        // With a window from 100 to 124, client bottom 122 and height 150, up is 174 and the
        // popup's bottom goes from 272 to 98.
        popup.top -= up;
        popup.bottom -= up;
    }
    int shift = 0;
    if (!bMirrored && popup.left < workArea.left)
        shift = workArea.left - popup.left;
    else if (bMirrored && popup.right > workArea.right)
        shift = workArea.right - popup.right;
    popup.left += shift;
    popup.right += shift;
    return popup;
}
