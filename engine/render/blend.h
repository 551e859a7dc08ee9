// Blend operations: how a source colour combines with a frame-buffer pixel.
// Each works on the packed 16-bit value with masks and shifts, one channel
// field at a time, so that span functions can afford it per pixel.
#pragma once

#include <cstdint>

#include "engine/base/engine_assert.h"
#include "engine/base/rgb565.h"

constexpr uint16_t BLEND_RED = 0xF800;
constexpr uint16_t BLEND_GREEN = 0x07E0;
constexpr uint16_t BLEND_BLUE = 0x001F;
// Each channel without its lowest bit, and without its two lowest bits.
constexpr uint16_t BLEND_HALF_MASK = 0xF7DE;
constexpr uint16_t BLEND_QUARTER_MASK = 0xE79C;

// Per channel min(d + s, channel maximum).
constexpr Rgb565 BlendAdd(Rgb565 d, Rgb565 s)
{
    uint32_t blue = static_cast<uint32_t>(d.value & BLEND_BLUE) + (s.value & BLEND_BLUE);
    uint32_t green = static_cast<uint32_t>(d.value & BLEND_GREEN) + (s.value & BLEND_GREEN);
    uint32_t red = static_cast<uint32_t>(d.value & BLEND_RED) + (s.value & BLEND_RED);
    blue = blue > BLEND_BLUE ? BLEND_BLUE : blue;
    green = green > BLEND_GREEN ? BLEND_GREEN : green;
    red = red > BLEND_RED ? BLEND_RED : red;
    return Rgb565(static_cast<uint16_t>(red | green | blue));
}

// Per channel max(d - s, 0).
constexpr Rgb565 BlendSub(Rgb565 d, Rgb565 s)
{
    int32_t blue = (d.value & BLEND_BLUE) - (s.value & BLEND_BLUE);
    int32_t green = (d.value & BLEND_GREEN) - (s.value & BLEND_GREEN);
    int32_t red = (d.value & BLEND_RED) - (s.value & BLEND_RED);
    blue = blue < 0 ? 0 : blue;
    green = green < 0 ? 0 : green;
    red = red < 0 ? 0 : red;
    return Rgb565(static_cast<uint16_t>(red | green | blue));
}

// Per channel floor(d / 2) + floor(s / 2); dropping each channel's lowest bit
// before the shift keeps the halves from carrying into the next channel.
constexpr Rgb565 BlendHalf(Rgb565 d, Rgb565 s)
{
    return Rgb565(static_cast<uint16_t>(((d.value & BLEND_HALF_MASK) >> 1) +
                                        ((s.value & BLEND_HALF_MASK) >> 1)));
}

// Per channel floor(d / 2) + floor(d / 4) + floor(s / 4): a quarter of the
// source. The sums stay below each channel's maximum, so nothing carries.
constexpr Rgb565 BlendQuarter(Rgb565 d, Rgb565 s)
{
    return Rgb565(static_cast<uint16_t>(((d.value & BLEND_HALF_MASK) >> 1) +
                                        ((d.value & BLEND_QUARTER_MASK) >> 2) +
                                        ((s.value & BLEND_QUARTER_MASK) >> 2)));
}

// Per channel floor(d / 4) + floor(s / 2) + floor(s / 4): three quarters of the source.
constexpr Rgb565 BlendThreeQuarters(Rgb565 d, Rgb565 s)
{
    return Rgb565(static_cast<uint16_t>(((d.value & BLEND_QUARTER_MASK) >> 2) +
                                        ((s.value & BLEND_HALF_MASK) >> 1) +
                                        ((s.value & BLEND_QUARTER_MASK) >> 2)));
}

// The colour with a 5-bit gap above each channel: red in bits 21-25, green in
// 10-15, blue in 0-4. The gaps take the product's extra bits.
constexpr uint32_t BlendSpread(Rgb565 c)
{
    return (static_cast<uint32_t>(c.value & BLEND_RED) << 10) |
           (static_cast<uint32_t>(c.value & BLEND_GREEN) << 5) | (c.value & BLEND_BLUE);
}

// Per channel floor(((32 - a) d + a s) / 32), with one multiplication for all
// three channels; the borrows of a negative difference cancel in the sum. A
// weight over 31 is a programming error.
inline Rgb565 BlendAlpha(Rgb565 d, Rgb565 s, uint8_t alpha)
{
    TOVI_ASSERT(alpha <= 31);
    if (alpha == 0) {
        return d;
    }
    if (alpha == 31) {
        return s;
    }
    uint32_t spreadD = BlendSpread(d);
    uint32_t mixed = (spreadD << 5) + (BlendSpread(s) - spreadD) * alpha;
    return Rgb565(static_cast<uint16_t>(((mixed & 0x7C000000) >> 15) | ((mixed & 0x001F8000) >> 10) |
                                        ((mixed & 0x000003E0) >> 5)));
}

// Blend modes in the numbering of texture draws.
constexpr int BLEND_COPY = 0;
constexpr int BLEND_ADD = 1;
constexpr int BLEND_SUB = 2;
constexpr int BLEND_QUARTER = 3;
constexpr int BLEND_HALF = 4;
constexpr int BLEND_THREE_QUARTERS = 5;
constexpr int BLEND_MODE_COUNT = 6;

// The pixel operation of texture blend mode Mode, chosen at compile time.
template <int Mode>
constexpr Rgb565 BlendPixel(Rgb565 d, Rgb565 s)
{
    static_assert(Mode >= 0 && Mode < BLEND_MODE_COUNT);
    if constexpr (Mode == BLEND_COPY) {
        return s;
    } else if constexpr (Mode == BLEND_ADD) {
        return BlendAdd(d, s);
    } else if constexpr (Mode == BLEND_SUB) {
        return BlendSub(d, s);
    } else if constexpr (Mode == BLEND_QUARTER) {
        return BlendQuarter(d, s);
    } else if constexpr (Mode == BLEND_HALF) {
        return BlendHalf(d, s);
    } else {
        return BlendThreeQuarters(d, s);
    }
}

// Shapes number the modes as textures do except that 3 and 5 trade places:
// shape mode 3 is three quarters of the colour, mode 5 one quarter.
constexpr int ShapeModeToBlendMode(int shapeMode)
{
    return shapeMode == 3 ? BLEND_THREE_QUARTERS : shapeMode == 5 ? BLEND_QUARTER : shapeMode;
}
