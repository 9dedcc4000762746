// Where the edit child and the button go for each look, and where a button
// bitmap lands.
#include "ChildLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Found by the failure messages through the argument's namespace.
std::ostream& operator<<(std::ostream& os, const PlainRect& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

struct PlacementCase {
    const char* name;
    ControlLook look;
    int cx, cy, textHeight;
    std::optional<PickerFace> face;
    PlainRect edit;
    PlainRect button;
    int buttonWidth = 16; // the owned button's in the themed look before Vista
};

// A themed picker face: content inset by 2, its own button 17 pixels wide.
const PickerFace kFace{{2, 2, 118, 20}, 17};

const PlacementCase kPlacements[] = {
    {"ClassicSquareButtonAtTheRight", ControlLook::Classic, 120, 22, 16, {},
     {0, 2, 98, 18}, {98, 0, 120, 22}},
    {"ThemedBeforeVistaNarrowButtonEditOneIn", ControlLook::ThemedBeforeVista, 120, 22, 16, {},
     {1, 2, 104, 18}, {104, 0, 120, 22}},
    {"VistaEditInContentLeavesPickerButtonFree", ControlLook::ThemedVista, 120, 22, 16, kFace,
     {2, 4, 101, 20}, {98, 0, 120, 22}},
    {"VistaWithoutFaceKeepsWholeWidth", ControlLook::ThemedVista, 120, 22, 16, {},
     {0, 2, 120, 18}, {98, 0, 120, 22}},
    // A face from a failed query is not passed; the other looks ignore one.
    {"ClassicIgnoresAFace", ControlLook::Classic, 120, 22, 16, kFace,
     {0, 2, 98, 18}, {98, 0, 120, 22}},
    // Spare height 7: three pixels above the text, four below.
    {"OddSpareHeightLeansDown", ControlLook::Classic, 100, 24, 16, {},
     {0, 3, 76, 19}, {76, 0, 100, 24}},
    // A control lower than its text: (12 - 16 - 1) / 2 truncates to -2.
    {"LowControlOffsetTruncatesTowardZero", ControlLook::Classic, 60, 12, 16, {},
     {0, -2, 48, 14}, {48, 0, 60, 12}},
    // Narrower than high: the square button reaches past the left edge.
    {"NarrowClassicButtonOverhangs", ControlLook::Classic, 10, 22, 16, {},
     {0, 2, -12, 18}, {-12, 0, 10, 22}},
    // A 14-point line at 96 dpi: the button as wide as the line.
    {"ThemedBeforeVistaButtonAsWideAsItsLine", ControlLook::ThemedBeforeVista, 200, 36, 23, {},
     {1, 6, 177, 29}, {177, 0, 200, 36}, 23},
    {"ClassicButtonStaysSquareWhateverTheLine", ControlLook::Classic, 200, 36, 23, {},
     {0, 6, 164, 29}, {164, 0, 200, 36}, 23},
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, EditAndButtonRectangles)
{
    const PlacementCase& c = GetParam();
    const ChildPlacement p = PlaceChildren(c.look, c.cx, c.cy, c.textHeight, c.buttonWidth, c.face);
    EXPECT_EQ(p.edit, c.edit);
    EXPECT_EQ(p.button, c.button);
}

INSTANTIATE_TEST_SUITE_P(Looks, Placement, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<PlacementCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

struct LineCase {
    const char* name;
    int fontHeight, defaultHeight, dpi;
    TextLine line;
};

// defaultHeight 16 is the device context's own font under Wine, at any
// dpi; other systems choose a larger one for a higher resolution.
const LineCase kLines[] = {
    // Today's line, button and 10-point arrow for every font up to 16 pixels.
    {"SmallFontKeepsTheDefaultLine", 13, 16, 96, {16, 16, 13}},
    {"FontOfTheDefaultHeight", 16, 16, 96, {16, 16, 13}},
    {"LargeFontGrowsEverything", 23, 16, 96, {23, 23, 19}},
    // At 144 dpi the default line grows to 24, and the arrow to 19.5 pixels,
    // rounded up to 20: 10 points there.
    {"SmallFontAtHighDpi", 19, 16, 144, {24, 24, 20}},
    {"LargeFontAtHighDpi", 34, 16, 144, {34, 34, 28}},
    // 16 * 120 / 96 = 20; the arrow's 13 * 20 / 16 = 16.25 rounds down.
    {"InBetweenDpiRounds", 13, 16, 120, {20, 20, 16}},
    // A default font already chosen for the resolution is not grown again.
    {"DefaultFontOfTheResolutionIsNotScaledTwice", 13, 20, 120, {20, 20, 16}},
    {"DefaultFontOfTheResolutionAtHighDpi", 19, 24, 144, {24, 24, 20}},
    // A default font taller than the scaled line still fits the edit child.
    {"TallDefaultFontIsKept", 13, 18, 96, {18, 18, 15}},
    {"NothingMeasuredAtHighDpi", 0, 0, 144, {24, 24, 20}},
    // A failing device context measures nothing: still a line of 16 at 96 dpi.
    {"NothingMeasuredStillGivesALine", 0, 0, 96, {16, 16, 13}},
    {"NoResolutionCountsAs96", 13, 16, 0, {16, 16, 13}},
};

class Line : public testing::TestWithParam<LineCase> {};

TEST_P(Line, FollowsTheFontAndTheResolution)
{
    const LineCase& c = GetParam();
    const TextLine line = MeasureTextLine(c.fontHeight, c.defaultHeight, c.dpi);
    EXPECT_EQ(line.height, c.line.height);
    EXPECT_EQ(line.buttonWidth, c.line.buttonWidth);
    EXPECT_EQ(line.arrowHeight, c.line.arrowHeight);
}

INSTANTIATE_TEST_SUITE_P(Fonts, Line, testing::ValuesIn(kLines),
                         [](const testing::TestParamInfo<LineCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

struct CenterCase {
    const char* name;
    PlainRect frame;
    int width, height;
    PlainRect expected;
};

const CenterCase kCenters[] = {
    // The picker's button rectangle with the 13 x 12 drop-down bitmap.
    {"PickerButton", {104, 2, 121, 22}, 13, 12, {106, 6, 119, 18}},
    {"EvenFrameEvenImage", {0, 0, 20, 20}, 10, 10, {5, 5, 15, 15}},
    {"ImageLargerThanFrame", {10, 10, 14, 14}, 13, 12, {6, 6, 19, 18}},
    // Halves truncate toward zero on their own: (-5 + 0) / 2 is -2, not -3.
    {"NegativeCoordinatesTruncateTowardZero", {-5, -5, 0, 0}, 3, 3, {-3, -3, 0, 0}},
};

class Center : public testing::TestWithParam<CenterCase> {};

TEST_P(Center, ImageRectangle)
{
    const CenterCase& c = GetParam();
    EXPECT_EQ(CenterImage(c.frame, c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, Center, testing::ValuesIn(kCenters),
                         [](const testing::TestParamInfo<CenterCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

} // namespace
