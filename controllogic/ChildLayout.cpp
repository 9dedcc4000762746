#include "ChildLayout.h"

namespace {

// At 96 dpi with the device context's own 16-pixel font: the owner-drawn
// button's width and the arrow's em (a 10-point "Marlett") on that line.
constexpr int kReferenceDpi = 96;
constexpr int kReferenceLine = 16;
constexpr int kReferenceButtonWidth = 16;
constexpr int kReferenceArrow = 13;

// a * b / c rounded to the nearest, for the positive sizes used here.
int Scale(int a, int b, int c)
{
    return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c);
}

} // namespace

TextLine MeasureTextLine(int fontHeight, int defaultHeight, int dpi)
{
    // The 96-dpi line grown to the resolution, and at least the device
    // context's own text, which some systems already choose for the
    // resolution (scaling that again would grow it twice).
    const int scaledLine = Scale(kReferenceLine, dpi > 0 ? dpi : kReferenceDpi, kReferenceDpi);
    const int floor = defaultHeight > scaledLine ? defaultHeight : scaledLine;
    const int height = fontHeight > floor ? fontHeight : floor;
    return {height, Scale(kReferenceButtonWidth, height, kReferenceLine),
            Scale(kReferenceArrow, height, kReferenceLine)};
}

ChildPlacement PlaceChildren(ControlLook look, int cx, int cy, int editHeight, int buttonWidth,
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
        edit.right = cx - buttonWidth;
        placement.button = {cx - buttonWidth, 0, cx, cy};
        break;
    case ControlLook::ThemedVista:
        if (pickerFace) {
            edit = pickerFace->content;
            edit.right -= pickerFace->buttonWidth;
        }
        break;
    }

    // One line of text high; of the spare height, the larger share below.
    const int offset = (cy - editHeight - 1) / 2;
    edit.bottom = edit.top + editHeight + offset;
    edit.top += offset;
    return placement;
}

PlainRect CenterImage(const PlainRect& frame, int width, int height)
{
    const int x = (frame.left + frame.right) / 2 - width / 2;
    const int y = (frame.top + frame.bottom) / 2 - height / 2;
    return {x, y, x + width, y + height};
}
