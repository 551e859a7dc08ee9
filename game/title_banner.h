// TitleBanner: a 128 x 10 one-bit picture that the title lays into the
// playfield as banner cells.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t TITLE_BANNER_WIDTH = 128;
constexpr int32_t TITLE_BANNER_ROWS = 10;
constexpr int32_t TITLE_BANNER_ROW_BYTES = TITLE_BANNER_WIDTH / 8;
constexpr int32_t TITLE_BANNER_BYTES = TITLE_BANNER_ROW_BYTES * TITLE_BANNER_ROWS;

// 16 bytes per row from the top; the most significant bit is the leftmost pixel.
extern const std::array<uint8_t, TITLE_BANNER_BYTES> TitleBanner;
