// libFuzzer target for the popup's placement, against the rule: below the
// control's client area, lined up with the edit child's left edge (right
// edge when right-aligned; both turned round in a mirrored layout); moved up
// by the control's height plus its own when it would end below the work
// area; moved onto the work area's leading edge (the left one, the right one
// when mirrored); its size kept; the work area's top and trailing edges
// unheeded.
// Coordinates stay within what a screen can hold (a million pixels).
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "PopupPlacement.h"

namespace {

constexpr int kLimit = 1 << 20;

PlainRect ReadRect(FuzzInput& in)
{
    return {in.Within(kLimit), in.Within(kLimit), in.Within(kLimit), in.Within(kLimit)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const PlainRect window = ReadRect(in);
    const PlainRect client = ReadRect(in);
    const PlainRect edit = ReadRect(in);
    const int width = in.Within(kLimit);
    const int height = in.Within(kLimit);
    PlainRect workArea = ReadRect(in);
    const std::uint8_t flags = in.Byte();
    const bool bRightAlign = flags & 1;
    const bool bMirrored = flags & 2;

    const PlainRect popup =
        PlacePopup(window, client, edit, width, height, workArea, bRightAlign, bMirrored);

    FUZZ_CHECK(popup.right - popup.left == width);
    FUZZ_CHECK(popup.bottom - popup.top == height);
    const bool bFlipped = client.bottom + height > workArea.bottom;
    const int top = bFlipped ? client.bottom - (window.bottom - window.top) - height : client.bottom;
    FUZZ_CHECK(popup.top == top);
    const int left = bRightAlign != bMirrored ? edit.right - width : edit.left;
    if (bMirrored)
        FUZZ_CHECK(popup.left == (left + width > workArea.right ? workArea.right - width : left));
    else
        FUZZ_CHECK(popup.left == (left < workArea.left ? workArea.left : left));

    workArea.top = in.Within(kLimit);
    (bMirrored ? workArea.left : workArea.right) = in.Within(kLimit);
    FUZZ_CHECK(PlacePopup(window, client, edit, width, height, workArea, bRightAlign, bMirrored) ==
               popup);
    return 0;
}
