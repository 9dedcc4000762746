// Where the control puts its edit child and drop-down button, and where a
// button bitmap lands: plain arithmetic on the control's size, kept apart
// from the windows so it can be checked on its own.
#pragma once

#include <optional>

#include "ControlLook.h"
#include "PlainRect.h"

// What the themed picker on Vista or later tells about its face: the content
// rectangle of its border part and the width of its own drop-down button.
struct PickerFace {
    PlainRect content;
    int buttonWidth = 0;
};

struct ChildPlacement {
    PlainRect edit;
    PlainRect button;
};

// What the children's sizes follow: one line of the control's text.
struct TextLine {
    int height = 0;        // the edit child's line of text
    int buttonWidth = 0;   // the owned button in the themed look before Vista
    int arrowHeight = 0;   // the "Marlett" arrow's em height, in pixels
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// The line for text fontHeight pixels high at dpi dots per inch.
// defaultHeight is the text of the device context's own font, which the
// edit child always had at least. A small font gets the 16-pixel line of
// 96 dpi grown to the resolution, so it keeps the proportions it had there.
TextLine MeasureTextLine(int fontHeight, int defaultHeight, int dpi);

// Placement for a control of cx by cy pixels whose edit child is
// editHeight high. pickerFace only counts in the Vista look; without it
// the edit child keeps the whole width there.
ChildPlacement PlaceChildren(ControlLook look, int cx, int cy, int editHeight, int buttonWidth,
                             const std::optional<PickerFace>& pickerFace);

// Where a width by height image goes when centred in frame. Each half is
// taken on its own, truncating toward zero, so odd sizes lean up and left.
PlainRect CenterImage(const PlainRect& frame, int width, int height);
