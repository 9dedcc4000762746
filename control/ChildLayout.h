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

// Placement for a control of cx by cy pixels whose text is textHeight high.
// pickerFace only counts in the Vista look; without it the edit child keeps
// the whole width there.
ChildPlacement PlaceChildren(ControlLook look, int cx, int cy, int textHeight,
                             const std::optional<PickerFace>& pickerFace);

// Where a width by height image goes when centred in frame. Each half is
// taken on its own, truncating toward zero, so odd sizes lean up and left.
PlainRect CenterImage(const PlainRect& frame, int width, int height);
