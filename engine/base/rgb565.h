// Rgb565: the 16-bit colour of the frame buffer, textures, palettes and shapes.
#pragma once

#include <cstdint>

// Red in bits 11-15, green in bits 5-10, blue in bits 0-4. A new value is black.
struct Rgb565 {
    uint16_t value = 0;

    constexpr Rgb565() = default;
    constexpr explicit Rgb565(uint16_t bits) : value(bits) {}
    // From 8-bit components; the low bits of each component are dropped.
    constexpr Rgb565(uint8_t red, uint8_t green, uint8_t blue)
        : value(static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3)))
    {
    }

    friend constexpr bool operator==(Rgb565 a, Rgb565 b) { return a.value == b.value; }
};

static_assert(sizeof(Rgb565) == 2, "frame buffers are arrays of 16-bit pixels");
