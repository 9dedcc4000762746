#include "DateOrder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kInvalid = 1;
constexpr int kNull = 2;

DateOrderKey Valid(double dt)
{
    return {kDateStatusValid, dt};
}

struct OrderCase
{
    DateOrderKey a;
    DateOrderKey b;
    bool bBefore; // a strictly earlier than b
    bool bAfter;  // a strictly later than b
};

TEST(DateOrderTest, OrdersByTimeAndNeverWithAnInvalidOrNullDate)
{
    const OrderCase cases[] = {
        // Equal dates are neither.
        {Valid(39795.0), Valid(39795.0), false, false},
        {Valid(-1.25), Valid(-1.25), false, false},
        // 30 December 1899 12:00 written both ways is one moment.
        {Valid(-0.5), Valid(0.5), false, false},
        // Not valid on either side, even against itself.
        {{kInvalid, 1.0}, Valid(2.0), false, false},
        {Valid(1.0), {kInvalid, 2.0}, false, false},
        {{kNull, 1.0}, Valid(2.0), false, false},
        {Valid(2.0), {kNull, 1.0}, false, false},
        {{kInvalid, 1.0}, {kInvalid, 1.0}, false, false},
        {{kNull, 0.0}, {kNull, 0.0}, false, false},
        // Below zero the fraction still counts forwards within the day.
        {Valid(-1.25), Valid(-1.0), false, true},
        {Valid(-1.25), Valid(-0.5), true, false},
        {Valid(-1.0), Valid(-0.5), true, false},
        {Valid(-1.5), Valid(-1.0), false, true},
        {Valid(-2.75), Valid(-2.25), false, true},
        {Valid(-2.75), Valid(-1.0), true, false},
        {Valid(-0.99), Valid(0.0), false, true},
        {Valid(-1.0), Valid(0.0), true, false},
        {Valid(-657434.0), Valid(-657433.5), true, false},
        // From zero up: plain numeric order, time of day included.
        {Valid(0.0), Valid(0.25), true, false},
        {Valid(39795.5), Valid(39795.25), false, true},
        {Valid(39795.999), Valid(39796.0), true, false},
        {Valid(2958465.99), Valid(2958465.0), false, true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "a = (" << c.a.nStatus << ", " << c.a.dt << "), b = ("
                                        << c.b.nStatus << ", " << c.b.dt << ")");
        EXPECT_EQ(IsKeyBefore(c.a, c.b), c.bBefore);
        EXPECT_EQ(IsKeyAfter(c.a, c.b), c.bAfter);
        EXPECT_EQ(IsKeyBefore(c.b, c.a), c.bAfter);
        EXPECT_EQ(IsKeyAfter(c.b, c.a), c.bBefore);
    }
}

} // namespace
