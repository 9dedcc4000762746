// A rectangle of four ints for the window-free placement arithmetic, which
// must not depend on the platform's RECT.
#pragma once

struct PlainRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const PlainRect&, const PlainRect&) = default;
};
