// Nearest-neighbour row stretch of direct colour, the inner loop of a scaled
// copy: dest[j] = source[(j x step) >> 16] for count pixels, the position
// accumulated by addition.
#pragma once

#include <cstdint>

#include "engine/render/rgb565.h"

class RowStretcher {
public:
    // Sets up the stretch of count destination pixels at step (16.16) per
    // pixel. Where the rows go is the same for every row of a draw, so it is
    // found once here.
    void Prepare(int32_t pixelCount, uint32_t pixelStep);

    // Writes count pixels to dest from source. Reads no source pixel past the
    // last one the stretch samples.
    void Stretch(Rgb565* dest, const Rgb565* source) const;

private:
    // Enlarging, eight destination pixels sample at most eight neighbouring
    // source pixels: with SSSE3 (checked once at run time) each block of eight
    // is one 16-byte load from its first column, one byte shuffle and one
    // store. The blocks end where a load would pass the last sampled pixel, or
    // after MAX_BLOCKS; the sampling loop does the rest, and every other step.
    static constexpr int32_t BLOCK_PIXELS = 8;
    static constexpr int32_t MAX_BLOCKS = 256;

    int32_t count = 0;
    uint32_t step = 0;
    int32_t blockCount = 0;
    int32_t blockColumn[MAX_BLOCKS];
    alignas(16) uint8_t blockShuffle[MAX_BLOCKS][2 * BLOCK_PIXELS];
};
