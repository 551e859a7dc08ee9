// Nearest-neighbour row stretch of direct colour, the inner loop of a scaled
// copy: dest[j] = source[(j x step) >> 16] for count pixels, the position
// accumulated by addition.
#pragma once

#include <cstdint>

#include "engine/base/rgb565.h"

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
    // source pixels: with SSSE3 (checked once at run time) or WebAssembly SIMD
    // each block of eight is one 16-byte load, one byte shuffle and one store.
    // A block loads from its first sampled pixel, or from seven before the last
    // sampled pixel where that is earlier, so no load passes the last sampled
    // pixel; a row that is not a whole number of blocks ends with a block
    // overlapping the one before, so the blocks cover the whole row. Rows
    // longer than MAX_BLOCKS blocks, or sampling fewer than eight source
    // pixels, and reductions take the sampling loop.
    static constexpr int32_t BLOCK_PIXELS = 8;
    static constexpr int32_t MAX_BLOCKS = 256;

    void AddBlock(int32_t first, uint32_t lastColumn);

    int32_t count = 0;
    uint32_t step = 0;
    int32_t blockCount = 0;
    int32_t blockFirst[MAX_BLOCKS];
    int32_t blockColumn[MAX_BLOCKS];
    alignas(16) uint8_t blockShuffle[MAX_BLOCKS][2 * BLOCK_PIXELS];
};
