#include "PopupPlacement.h"

PlainRect PlacePopup(const PlainRect& window, const PlainRect& client, const PlainRect& edit,
                     int width, int height, const PlainRect& workArea, bool bRightAlign)
{
    PlainRect popup;
    popup.top = client.bottom;
    popup.bottom = popup.top + height;
    if (bRightAlign) {
        popup.right = edit.right;
        popup.left = edit.right - width;
    } else {
        popup.left = edit.left;
        popup.right = edit.left + width;
    }
    if (popup.bottom > workArea.bottom) {
        // Flipped: it ends just above the control's window.
        const int up = (window.bottom - window.top) + height;
        popup.top -= up;
        popup.bottom -= up;
    }
    if (popup.left < workArea.left) {
        const int right = workArea.left - popup.left;
        popup.left += right;
        popup.right += right;
    }
    return popup;
}
