// How a locale item read from the platform lands in one of the fixed-size
// locale buffers. Kept free of Win32 so the bounds are checked natively.
#pragma once

#include <cstddef>
#include <string_view>

enum class LocaleItemFit {
    Truncate,  // keep what fits: for items of which only the start is used
    WholeOnly, // a cut item would mislead: keep the previous content
};

// Stores item into buffer (size bytes, terminator included; size >= 1) and
// returns true, or returns false and leaves the buffer alone when the item
// does not fit and fit is WholeOnly. Never writes past size bytes, and a
// stored item is always terminated.
bool StoreLocaleItem(std::string_view item, char* buffer, std::size_t size, LocaleItemFit fit);
