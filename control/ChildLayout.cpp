#include "ChildLayout.h"

namespace {

// Width of the owner-drawn button in the themed look before Vista.
constexpr int kThemedButtonWidth = 16;

} // namespace

ChildPlacement PlaceChildren(ControlLook look, int cx, int cy, int textHeight,
                             const std::optional<PickerFace>& pickerFace)
{
    ChildPlacement placement;
    PlainRect& edit = placement.edit;
    edit = {0, 0, cx, cy};
    placement.button = {cx - cy, 0, cx, cy};

    switch (look) {
    case ControlLook::Classic:
        edit.right = cx - cy;
        break;
    case ControlLook::ThemedBeforeVista:
        edit.left = 1;
        edit.right = cx - kThemedButtonWidth;
        placement.button = {cx - kThemedButtonWidth, 0, cx, cy};
        break;
    case ControlLook::ThemedVista:
        if (pickerFace) {
            edit = pickerFace->content;
            edit.right -= pickerFace->buttonWidth;
        }
        break;
    }

    // One line of text high; of the spare height, the larger share below.
    const int offset = (cy - textHeight - 1) / 2;
    edit.bottom = edit.top + textHeight + offset;
    edit.top += offset;
    return placement;
}

PlainRect CenterImage(const PlainRect& frame, int width, int height)
{
    const int x = (frame.left + frame.right) / 2 - width / 2;
    const int y = (frame.top + frame.bottom) / 2 - height / 2;
    return {x, y, x + width, y + height};
}
