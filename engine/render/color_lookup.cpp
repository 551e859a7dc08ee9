// LookUpColors: with SSSE3 (checked once at run time, as the build targets
// every x86-64) or WebAssembly SIMD a byte shuffle looks up sixteen indices at
// once in the low and high bytes of the palette's first 16 entries; a block
// holding a larger index, and a run's tail, take the plain loop.
#include "engine/render/color_lookup.h"

#if defined(__SSE2__)
#include <immintrin.h>
#define TOVI_COLOR_LOOKUP_SSSE3 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace {

void LookUpPlain(const uint8_t* indices, int32_t count, const uint16_t* palette, Rgb565* colors)
{
    for (int32_t i = 0; i < count; ++i) {
        colors[i] = Rgb565(palette[indices[i]]);
    }
}

#if defined(TOVI_COLOR_LOOKUP_SSSE3) || defined(__wasm_simd128__)
constexpr int32_t SHUFFLE_ENTRIES = 16;

// The shuffle tables: the low and high bytes of the palette's first entries
// (at most 16); returns how many entries they hold.
int32_t FillShuffleTables(const uint16_t* palette, int32_t paletteSize, uint8_t* lowBytes, uint8_t* highBytes)
{
    const int32_t entries = paletteSize < SHUFFLE_ENTRIES ? paletteSize : SHUFFLE_ENTRIES;
    for (int32_t k = 0; k < entries; ++k) {
        lowBytes[k] = static_cast<uint8_t>(palette[k]);
        highBytes[k] = static_cast<uint8_t>(palette[k] >> 8);
    }
    return entries;
}
#endif

#if defined(TOVI_COLOR_LOOKUP_SSSE3)
__attribute__((target("ssse3"))) void LookUpShuffled(const uint8_t* indices, int32_t count, const uint16_t* palette,
                                                       int32_t paletteSize, Rgb565* colors)
{
    alignas(16) uint8_t lowBytes[SHUFFLE_ENTRIES] = {};
    alignas(16) uint8_t highBytes[SHUFFLE_ENTRIES] = {};
    const int32_t entries = FillShuffleTables(palette, paletteSize, lowBytes, highBytes);
    const __m128i lowTable = _mm_load_si128(reinterpret_cast<const __m128i*>(lowBytes));
    const __m128i highTable = _mm_load_si128(reinterpret_cast<const __m128i*>(highBytes));
    // Indices are unsigned bytes; flipping the top bit lets a signed compare
    // find any index at or past the last entry the tables hold.
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i lastEntry = _mm_set1_epi8(static_cast<char>((entries - 1) ^ 0x80));
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i));
        if (_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_xor_si128(block, flip), lastEntry)) != 0) {
            LookUpPlain(indices + i, 16, palette, colors + i);
            continue;
        }
        const __m128i low = _mm_shuffle_epi8(lowTable, block);
        const __m128i high = _mm_shuffle_epi8(highTable, block);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colors + i), _mm_unpacklo_epi8(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colors + i + 8), _mm_unpackhi_epi8(low, high));
    }
    LookUpPlain(indices + i, count - i, palette, colors + i);
}

const bool hasByteShuffle = __builtin_cpu_supports("ssse3");
#elif defined(__wasm_simd128__)
void LookUpShuffled(const uint8_t* indices, int32_t count, const uint16_t* palette, int32_t paletteSize,
                    Rgb565* colors)
{
    alignas(16) uint8_t lowBytes[SHUFFLE_ENTRIES] = {};
    alignas(16) uint8_t highBytes[SHUFFLE_ENTRIES] = {};
    const int32_t entries = FillShuffleTables(palette, paletteSize, lowBytes, highBytes);
    const v128_t lowTable = wasm_v128_load(lowBytes);
    const v128_t highTable = wasm_v128_load(highBytes);
    const v128_t lastEntry = wasm_u8x16_splat(static_cast<uint8_t>(entries - 1));
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const v128_t block = wasm_v128_load(indices + i);
        if (wasm_v128_any_true(wasm_u8x16_gt(block, lastEntry))) {
            LookUpPlain(indices + i, 16, palette, colors + i);
            continue;
        }
        const v128_t low = wasm_i8x16_swizzle(lowTable, block);
        const v128_t high = wasm_i8x16_swizzle(highTable, block);
        wasm_v128_store(colors + i, wasm_i8x16_shuffle(low, high, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6,
                                                       22, 7, 23));
        wasm_v128_store(colors + i + 8, wasm_i8x16_shuffle(low, high, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13,
                                                           29, 14, 30, 15, 31));
    }
    LookUpPlain(indices + i, count - i, palette, colors + i);
}

// A module built with SIMD runs only where SIMD is.
constexpr bool hasByteShuffle = true;
#endif

}  // namespace

// paletteSize serves the shuffle path only; other processors look up plainly.
void LookUpColors(const uint8_t* indices, int32_t count, const uint16_t* palette,
                  [[maybe_unused]] int32_t paletteSize, Rgb565* colors)
{
#if defined(TOVI_COLOR_LOOKUP_SSSE3) || defined(__wasm_simd128__)
    if (hasByteShuffle && paletteSize > 0) {
        LookUpShuffled(indices, count, palette, paletteSize, colors);
        return;
    }
#endif
    LookUpPlain(indices, count, palette, colors);
}
