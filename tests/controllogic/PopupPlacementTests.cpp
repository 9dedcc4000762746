// Where the calendar popup lands: below the control lined up with the edit
// child, flipped above it when the work area ends too soon, pushed right off
// the work area's left edge, and never corrected at the right or top edge.
#include <gtest/gtest.h>

#include <ostream>

#include "PopupPlacement.h"

// Found by the failure messages through the argument's namespace.
std::ostream& operator<<(std::ostream& os, const PlainRect& r)
{
    return os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

struct PlacementCase {
    const char* name;
    PlainRect window;
    PlainRect client;
    PlainRect edit;
    PlainRect workArea;
    bool bRightAlign;
    PlainRect expected;
};

// A control with a 2-pixel border whose edit child sits one pixel inside
// its client area, and a 180 x 160 popup.
constexpr int kWidth = 180;
constexpr int kHeight = 160;
constexpr PlainRect kWindow = {100, 200, 220, 222};
constexpr PlainRect kClient = {102, 202, 218, 220};
constexpr PlainRect kEdit = {103, 203, 198, 219};
constexpr PlainRect kScreen = {0, 0, 800, 600};

const PlacementCase kCases[] = {
    {"below, at the edit child's left edge", kWindow, kClient, kEdit, kScreen, false,
     {103, 220, 283, 380}},
    {"no room below: just above the control's window", kWindow, kClient, kEdit,
     {0, 0, 800, 300}, false, {103, 38, 283, 198}},
    {"exactly as much room as needed: still below", kWindow, kClient, kEdit, {0, 0, 800, 380},
     false, {103, 220, 283, 380}},
    {"right-aligned: at the edit child's right edge", kWindow, kClient, kEdit, kScreen, true,
     {18, 220, 198, 380}},
    {"left of the screen: pushed right to its edge", {-60, 200, 60, 222}, {-58, 202, 58, 220},
     {-57, 203, 38, 219}, kScreen, false, {0, 220, 180, 380}},
    {"left of a work area beside a side bar", kWindow, kClient, kEdit, {150, 0, 800, 600}, false,
     {150, 220, 330, 380}},
    {"right-aligned past the left edge: pushed right", {0, 200, 100, 222}, {2, 202, 98, 220},
     {3, 203, 78, 219}, kScreen, true, {0, 220, 180, 380}},
    {"too wide for the right: runs past the right edge", {700, 200, 820, 222},
     {702, 202, 818, 220}, {703, 203, 798, 219}, kScreen, false, {703, 220, 883, 380}},
    {"flipped near the top: runs past the top edge", {100, 10, 220, 32}, {102, 12, 218, 30},
     {103, 13, 198, 29}, {0, 0, 800, 100}, false, {103, -152, 283, 8}},
    {"flipped and pushed right", {-60, 400, 60, 422}, {-58, 402, 58, 420}, {-57, 403, 38, 419},
     {0, 0, 800, 500}, false, {0, 238, 180, 398}},
};

TEST(PopupPlacement, LandsWhereTheTableSays)
{
    for (const PlacementCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacePopup(c.window, c.client, c.edit, kWidth, kHeight, c.workArea, c.bRightAlign),
                  c.expected);
    }
}

} // namespace
