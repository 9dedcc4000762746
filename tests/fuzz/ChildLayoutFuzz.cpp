// libFuzzer target for the children's places, against the rule: the edit
// child spans the face (classic: up to the button, a square as high as the
// control at its right end; themed before Vista: from x 1 to a button as wide
// as the text line; Vista: the picker's content rectangle less its own button,
// or the whole face without one), one text line high, moved down by
// (cy - h - 1) / 2 truncated toward zero; the line never lower than the
// 96-dpi line at the resolution nor the default text; and a centred image, each half truncated on
// its own.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "ChildLayout.h"
#include "FuzzInput.h"

namespace {

constexpr int kLimit = 1 << 20;
// Screen resolutions and default font heights stay far below this.
constexpr int kScreenLimit = 1 << 12;

long long ScaleRounded(long long a, long long b, long long c)
{
    return (a * b + c / 2) / c;
}

// Division truncating toward zero, spelled out.
int HalfTowardZero(int value)
{
    const int half = (value < 0 ? -value : value) / 2;
    return value < 0 ? -half : half;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const auto look = static_cast<ControlLook>(in.Byte() % 3);
    const int cx = in.Within(kLimit);
    const int cy = in.Within(kLimit);
    const int textHeight = in.Within(kLimit);
    const int buttonWidth = in.Within(kLimit);
    std::optional<PickerFace> face;
    if (in.Byte() & 1)
        face = PickerFace{{in.Within(kLimit), in.Within(kLimit), in.Within(kLimit), in.Within(kLimit)},
                          in.Within(kLimit)};

    const ChildPlacement placement = PlaceChildren(look, cx, cy, textHeight, buttonWidth, face);

    PlainRect edit = {0, 0, cx, cy};
    PlainRect button = {cx - cy, 0, cx, cy};
    if (look == ControlLook::Classic) {
        edit.right = cx - cy;
    } else if (look == ControlLook::ThemedBeforeVista) {
        edit = {1, 0, cx - buttonWidth, cy};
        button = {cx - buttonWidth, 0, cx, cy};
    } else if (face) {
        edit = face->content;
        edit.right -= face->buttonWidth;
    }
    const int offset = HalfTowardZero(cy - textHeight - 1);
    FUZZ_CHECK(placement.edit.left == edit.left);
    FUZZ_CHECK(placement.edit.right == edit.right);
    FUZZ_CHECK(placement.edit.top == edit.top + offset);
    FUZZ_CHECK(placement.edit.bottom - placement.edit.top == textHeight);
    FUZZ_CHECK(placement.button == button);

    // A line is never lower than the 16-pixel line scaled to the
    // resolution, nor than the device context's default text, and the
    // button and arrow grow with it.
    const int fontHeight = in.Within(kLimit);
    const int defaultHeight = in.Within(kScreenLimit);
    const int dpi = in.Within(kScreenLimit);
    const TextLine line = MeasureTextLine(fontHeight, defaultHeight, dpi);
    const long long scaledLine = ScaleRounded(16, dpi > 0 ? dpi : 96, 96);
    const long long floor = defaultHeight > scaledLine ? defaultHeight : scaledLine;
    FUZZ_CHECK(line.height >= fontHeight && line.height >= floor);
    FUZZ_CHECK(line.height == fontHeight || line.height == floor);
    FUZZ_CHECK(line.buttonWidth == line.height && line.arrowHeight == ScaleRounded(13, line.height, 16));

    const PlainRect frame = {in.Within(kLimit), in.Within(kLimit), in.Within(kLimit), in.Within(kLimit)};
    const int width = in.Within(kLimit);
    const int height = in.Within(kLimit);
    const PlainRect image = CenterImage(frame, width, height);
    FUZZ_CHECK(image.left == HalfTowardZero(frame.left + frame.right) - HalfTowardZero(width));
    FUZZ_CHECK(image.top == HalfTowardZero(frame.top + frame.bottom) - HalfTowardZero(height));
    FUZZ_CHECK(image.right - image.left == width && image.bottom - image.top == height);
    return 0;
}
