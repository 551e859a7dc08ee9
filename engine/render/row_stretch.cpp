/*
 * Stretches pixel rows in two phases. Prepare plans, once per draw, which source columns each
 * block of eight destination pixels loads and how their bytes are shuffled; Stretch then replays
 * that plan for each row. blockCount carries the choice of path: above zero the blocks cover the
 * whole row, at zero the sampling loop does. Prepare must run first, and again whenever the count
 * or step changes.
 */
#include "engine/render/row_stretch.h"

#if defined(__SSE2__)
#include <immintrin.h>
#define TOVI_ROW_STRETCH_SSSE3 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#if defined(TOVI_ROW_STRETCH_SSSE3) || defined(__wasm_simd128__)
#define TOVI_ROW_STRETCH_BLOCKS 1
#endif

namespace {

#if defined(TOVI_ROW_STRETCH_SSSE3)
const bool hasBlockShuffle = __builtin_cpu_supports("ssse3");

// Only this function is built for SSSE3, so it may run only where hasBlockShuffle is true; Prepare
// ensures that by planning no blocks otherwise.
__attribute__((target("ssse3"))) void StretchBlocks(Rgb565* dest, const Rgb565* source, const int32_t* firsts,
                                                      const int32_t* columns, const uint8_t (*shuffles)[16],
                                                      int32_t blocks)
{
    for (int32_t b = 0; b < blocks; ++b) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + columns[b]));
        // The aligned load relies on the alignas(16) of blockShuffle.
        const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(shuffles[b]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + firsts[b]), _mm_shuffle_epi8(pixels, shuffle));
    }
}
#elif defined(__wasm_simd128__)
// A module built with SIMD runs only where SIMD is.
constexpr bool hasBlockShuffle = true;

void StretchBlocks(Rgb565* dest, const Rgb565* source, const int32_t* firsts, const int32_t* columns,
                   const uint8_t (*shuffles)[16], int32_t blocks)
{
    for (int32_t b = 0; b < blocks; ++b) {
        const v128_t pixels = wasm_v128_load(source + columns[b]);
        wasm_v128_store(dest + firsts[b], wasm_i8x16_swizzle(pixels, wasm_v128_load(shuffles[b])));
    }
}
#endif

}  // namespace

void RowStretcher::Prepare(int32_t pixelCount, uint32_t pixelStep)
{
    count = pixelCount;
    step = pixelStep;
    blockCount = 0;
#if defined(TOVI_ROW_STRETCH_BLOCKS)
    if (!hasBlockShuffle || step > 0x10000 || count < BLOCK_PIXELS || count > MAX_BLOCKS * BLOCK_PIXELS) {
        return;
    }
    // With at most MAX_BLOCKS x 8 pixels at a step of at most one the
    // positions stay far below 2^32, so j x step is the accumulated position.
    const uint32_t lastColumn = (static_cast<uint32_t>(count - 1) * step) >> 16;
    // A 16-byte load needs eight sampled columns; this also keeps the subtraction in AddBlock from
    // wrapping below zero.
    if (lastColumn < BLOCK_PIXELS - 1) {
        return;
    }
    for (int32_t first = 0; first + BLOCK_PIXELS <= count; first += BLOCK_PIXELS) {
        AddBlock(first, lastColumn);
    }
    // For 20 pixels the blocks start at 0, 8 and 12; pixels 12 to 15 are written twice with the
    // same values.
    if (count % BLOCK_PIXELS != 0) {
        AddBlock(count - BLOCK_PIXELS, lastColumn);
    }
#endif
}

void RowStretcher::AddBlock(int32_t first, uint32_t lastColumn)
{
    uint32_t column = (static_cast<uint32_t>(first) * step) >> 16;
    // With 16 pixels at step 0x8000, lastColumn is 7: the block at 8 would load from column 4, so
    // it moves back to 0 and its offsets become 4, 4, 5, 5, 6, 6, 7, 7.
    if (column > lastColumn - (BLOCK_PIXELS - 1)) {
        column = lastColumn - (BLOCK_PIXELS - 1);
    }
    uint8_t* shuffle = blockShuffle[blockCount];
    for (int32_t k = 0; k < BLOCK_PIXELS; ++k) {
        const uint32_t offset = ((static_cast<uint32_t>(first + k) * step) >> 16) - column;
        shuffle[2 * k] = static_cast<uint8_t>(2 * offset);
        shuffle[2 * k + 1] = static_cast<uint8_t>(2 * offset + 1);
    }
    blockFirst[blockCount] = first;
    blockColumn[blockCount] = static_cast<int32_t>(column);
    ++blockCount;
}

void RowStretcher::Stretch(Rgb565* dest, const Rgb565* source) const
{
#if defined(TOVI_ROW_STRETCH_BLOCKS)
    if (blockCount > 0) {
        StretchBlocks(dest, source, blockFirst, blockColumn, blockShuffle, blockCount);
        return;
    }
#endif
    // Locals, so that the stores (which may alias anything) do not make the
    // compiler reload the object's fields.
    const int32_t pixelCount = count;
    const uint32_t pixelStep = step;
    uint32_t u = 0;
    // A reducing step of 0x18000 samples columns 0, 1, 3, 4.
    for (int32_t j = 0; j < pixelCount; ++j, u += pixelStep) {
        dest[j] = source[u >> 16];
    }
}
