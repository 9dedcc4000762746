// Ordering of automation dates. The raw value is not monotonic below zero
// (the integer part counts days backwards, the fraction still adds time
// forwards), so the comparison maps it onto a scale that grows with time.
#pragma once

// Status numbers as the automation date class uses them (valid 0,
// invalid 1, null 2); only a valid date takes part in an ordering.
inline constexpr int kDateStatusValid = 0;

struct DateOrderKey
{
    int nStatus;
    double dt; // days since 30 December 1899 00:00
};

// Strictly earlier / strictly later. False whenever either date is not
// valid, so an invalid or null date is neither before nor after anything.
bool IsKeyBefore(const DateOrderKey& a, const DateOrderKey& b);
bool IsKeyAfter(const DateOrderKey& a, const DateOrderKey& b);
