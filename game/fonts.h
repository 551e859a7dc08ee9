// The two one-bit fonts of the playfield text.
#pragma once

#include <array>
#include <cstdint>

// A font image is 128 x 96 pixels, one bit each, most significant bit leftmost:
// the glyphs of characters 32 to 127 in 8 x 16 cells, six bands of sixteen
// glyphs. Row r of character c (n = c - 32) is the byte at FontGlyphOffset(c) + r * 16.
constexpr int32_t FONT_IMAGE_BYTES = 1536;
constexpr int32_t FONT_ROW_STRIDE = 16;
constexpr int32_t FONT_CELL_ROWS = 16;
constexpr int32_t FONT_FIRST_CHAR = 32;
constexpr int32_t FONT_CHARS = 96;

constexpr int32_t FontGlyphOffset(int32_t n) { return (n & 15) + (n >> 4) * 256; }

// 3 x 5 glyphs (descenders reach a sixth row) in the top-left corner of each cell.
extern const std::array<uint8_t, FONT_IMAGE_BYTES> SmallFont;
// 8 x 16 glyphs with two-pixel strokes: x-height rows 6 to 13, descenders in row 14.
extern const std::array<uint8_t, FONT_IMAGE_BYTES> LargeFont;
