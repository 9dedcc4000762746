/*
 * Compares two dates on a continuous scale, and only when both are valid; equal dates are neither
 * before nor after each other.
 */
#include "DateOrder.h"

#include <cmath>

namespace {

// -1.25 (29 December 1899 06:00) becomes -0.75, after -1.0 (00:00 that day).
double ContinuousDate(double dt)
{
    if (dt >= 0.0)
        return dt;
    const double day = std::ceil(dt);
    // For -1.25, ceil gives -1 and the fraction is -0.25; subtracting it moves time forwards.
    return day - (dt - day);
}

bool BothValid(const DateOrderKey& a, const DateOrderKey& b)
{
    return a.nStatus == kDateStatusValid && b.nStatus == kDateStatusValid;
}

} // namespace

bool IsKeyBefore(const DateOrderKey& a, const DateOrderKey& b)
{
    return BothValid(a, b) && ContinuousDate(a.dt) < ContinuousDate(b.dt);
}

bool IsKeyAfter(const DateOrderKey& a, const DateOrderKey& b)
{
    return IsKeyBefore(b, a);
}
