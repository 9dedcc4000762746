// A minimal PNG encoder: 8-bit RGB, no filtering, zlib stored blocks.
#pragma once

#include <cstdint>
#include <vector>

// rgb holds height rows of width * 3 bytes, top row first.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb);
