// Where the calendar popup lands: below the control lined up with the edit
// child, flipped above it when the work area ends too soon, pushed off the
// work area's leading edge, and never corrected at the other or top edge; a
// mirrored layout turns the sides round. The work area is the one of the
// monitor that holds the control, wherever that monitor lies.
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
    bool bMirrored;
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

// Monitors of 1280 x 1024 with a 40-pixel task bar at their bottom: one
// left of the primary and one above it.
constexpr PlainRect kLeftMonitor = {-1280, 0, 0, 984};
constexpr PlainRect kUpperMonitor = {0, -1024, 1280, -40};

const PlacementCase kCases[] = {
    {"below, at the edit child's left edge", kWindow, kClient, kEdit, kScreen, false, false,
     {103, 220, 283, 380}},
    {"no room below: just above the control's window", kWindow, kClient, kEdit,
     {0, 0, 800, 300}, false, false, {103, 38, 283, 198}},
    {"exactly as much room as needed: still below", kWindow, kClient, kEdit, {0, 0, 800, 380},
     false, false, {103, 220, 283, 380}},
    {"right-aligned: at the edit child's right edge", kWindow, kClient, kEdit, kScreen, true,
     false, {18, 220, 198, 380}},
    {"left of the screen: pushed right to its edge", {-60, 200, 60, 222}, {-58, 202, 58, 220},
     {-57, 203, 38, 219}, kScreen, false, false, {0, 220, 180, 380}},
    {"left of a work area beside a side bar", kWindow, kClient, kEdit, {150, 0, 800, 600}, false,
     false, {150, 220, 330, 380}},
    {"right-aligned past the left edge: pushed right", {0, 200, 100, 222}, {2, 202, 98, 220},
     {3, 203, 78, 219}, kScreen, true, false, {0, 220, 180, 380}},
    {"too wide for the right: runs past the right edge", {700, 200, 820, 222},
     {702, 202, 818, 220}, {703, 203, 798, 219}, kScreen, false, false, {703, 220, 883, 380}},
    {"flipped near the top: runs past the top edge", {100, 10, 220, 32}, {102, 12, 218, 30},
     {103, 13, 198, 29}, {0, 0, 800, 100}, false, false, {103, -152, 283, 8}},
    {"flipped and pushed right", {-60, 400, 60, 422}, {-58, 402, 58, 420}, {-57, 403, 38, 419},
     {0, 0, 800, 500}, false, false, {0, 238, 180, 398}},

    {"mirrored: at the edit child's right edge, its leading one", kWindow, kClient, kEdit, kScreen,
     false, true, {18, 220, 198, 380}},
    {"mirrored and right-aligned: at the left edge, the trailing one", kWindow, kClient, kEdit,
     kScreen, true, true, {103, 220, 283, 380}},
    {"mirrored, flipped", kWindow, kClient, kEdit, {0, 0, 800, 300}, false, true,
     {18, 38, 198, 198}},
    {"mirrored past the right edge: pushed left onto it", {720, 200, 840, 222},
     {722, 202, 838, 220}, {742, 203, 837, 219}, kScreen, false, true, {620, 220, 800, 380}},
    {"mirrored, too wide for the left: runs past the left edge", {0, 200, 100, 222},
     {2, 202, 98, 220}, {3, 203, 78, 219}, kScreen, false, true, {-102, 220, 78, 380}},

    {"on a monitor left of the primary: stays on it", {-1200, 200, -1080, 222},
     {-1198, 202, -1082, 220}, {-1197, 203, -1102, 219}, kLeftMonitor, false, false,
     {-1197, 220, -1017, 380}},
    {"left of the left monitor's edge: pushed onto that edge", {-1300, 200, -1180, 222},
     {-1298, 202, -1182, 220}, {-1297, 203, -1202, 219}, kLeftMonitor, false, false,
     {-1280, 220, -1100, 380}},
    {"on a monitor above the primary: below the control", {100, -300, 220, -278},
     {102, -298, 218, -280}, {103, -297, 198, -281}, kUpperMonitor, false, false,
     {103, -280, 283, -120}},
    {"near the upper monitor's task bar: flipped on it", {100, -100, 220, -78},
     {102, -98, 218, -80}, {103, -97, 198, -81}, kUpperMonitor, false, false,
     {103, -262, 283, -102}},
};

TEST(PopupPlacement, LandsWhereTheTableSays)
{
    for (const PlacementCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacePopup(c.window, c.client, c.edit, kWidth, kHeight, c.workArea, c.bRightAlign,
                             c.bMirrored),
                  c.expected);
    }
}

} // namespace
