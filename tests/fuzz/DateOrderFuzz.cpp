// libFuzzer target for the ordering of automation dates, against the rule:
// only two valid dates are ordered; a date's place in time is its whole
// days (counted backwards below zero) plus its time of day, which always
// runs forwards; the order is strict. So -1.25 (29 December 1899, 06:00)
// lies at -0.75. Also the order's own laws on three dates.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "DateOrder.h"
#include "FuzzInput.h"

namespace {

// Whole days plus the time of day as a positive fraction.
double PlaceInTime(double dt)
{
    if (dt >= 0.0)
        return dt;
    const double days = std::trunc(dt);
    return days + std::fabs(dt - days);
}

bool RuleBefore(const DateOrderKey& a, const DateOrderKey& b)
{
    return a.nStatus == kDateStatusValid && b.nStatus == kDateStatusValid &&
           PlaceInTime(a.dt) < PlaceInTime(b.dt);
}

DateOrderKey ReadKey(FuzzInput& in)
{
    const std::uint8_t status = in.Byte();
    // Mostly dates of the platform's range, sometimes any double at all.
    const double dt = (status & 0x80) ? in.Double()
                                      : static_cast<int>(in.Bits32() % 6000000) / 1000.0 - 700000.0;
    return {(status & 0x70) == 0 ? static_cast<int>(status % 3) : kDateStatusValid, dt};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const DateOrderKey a = ReadKey(in);
    const DateOrderKey b = ReadKey(in);
    const DateOrderKey c = ReadKey(in);

    FUZZ_CHECK(IsKeyBefore(a, b) == RuleBefore(a, b));
    FUZZ_CHECK(IsKeyAfter(a, b) == RuleBefore(b, a));
    FUZZ_CHECK(!IsKeyBefore(a, a) && !IsKeyAfter(a, a));
    FUZZ_CHECK(!(IsKeyBefore(a, b) && IsKeyAfter(a, b)));
    if (IsKeyBefore(a, b) && IsKeyBefore(b, c))
        FUZZ_CHECK(IsKeyBefore(a, c));
    return 0;
}
