// Fitting a formatted date into the fixed display buffer of a DTN_FORMAT
// record. Window-free, so it builds natively too.
#pragma once

#include <cstddef>
#include <string_view>

// How many leading bytes of text fit into a buffer of nCapacity characters
// that must also hold the terminator, without cutting a double-byte
// character in two; isLeadByte tells the first byte of such a character.
std::size_t FitDisplayText(std::string_view text, std::size_t nCapacity,
                           bool (*isLeadByte)(unsigned char));
