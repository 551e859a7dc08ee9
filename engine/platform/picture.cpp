// ConvertToPicture: the per-frame conversion, sixteen pixels at a time where the
// processor has AVX2 (checked once at run time, as the build targets every
// x86-64), eight at a time with SSE2 or WebAssembly SIMD, one at a time
// elsewhere and for a row's tail. Every path gives the same pixels as
// PicturePixel.
#include "engine/platform/picture.h"

#include <cstddef>

#if defined(__SSE2__)
#include <immintrin.h>
#define TOVI_PICTURE_AVX2 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace {

#if defined(TOVI_PICTURE_AVX2)
// Within each 16-bit lane: blue | green << 8 stays in the lane, red goes to the
// lane beside it, and the interleave makes the 32-bit words.
__attribute__((target("avx2"))) int32_t ConvertSixteens(const Rgb565* source, uint32_t* target, int32_t width)
{
    const __m256i fiveBitMask = _mm256_set1_epi16(0x00F8);
    const __m256i greenMask = _mm256_set1_epi16(static_cast<short>(0xFC00));
    int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
        // Pixels 0-3 and 8-11 to the low half, 4-7 and 12-15 to the high one,
        // so that the per-half interleaves give pixels 0-7 and 8-15 in order.
        v = _mm256_permute4x64_epi64(v, 0xD8);
        const __m256i blue = _mm256_and_si256(_mm256_slli_epi16(v, 3), fiveBitMask);
        const __m256i green = _mm256_and_si256(_mm256_slli_epi16(v, 5), greenMask);
        const __m256i low = _mm256_or_si256(blue, green);
        const __m256i red = _mm256_and_si256(_mm256_srli_epi16(v, 8), fiveBitMask);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), _mm256_unpacklo_epi16(low, red));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x + 8), _mm256_unpackhi_epi16(low, red));
    }
    return x;
}

const bool hasAvx2 = __builtin_cpu_supports("avx2");
#endif

void ConvertRow(const Rgb565* source, uint32_t* target, int32_t width)
{
    int32_t x = 0;
#if defined(TOVI_PICTURE_AVX2)
    if (hasAvx2) {
        x = ConvertSixteens(source, target, width);
    }
#endif
#if defined(__SSE2__)
    const __m128i fiveBitMask = _mm_set1_epi16(0x00F8);
    const __m128i greenMask = _mm_set1_epi16(static_cast<short>(0xFC00));
    for (; x + 8 <= width; x += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i blue = _mm_and_si128(_mm_slli_epi16(v, 3), fiveBitMask);
        const __m128i green = _mm_and_si128(_mm_slli_epi16(v, 5), greenMask);
        const __m128i low = _mm_or_si128(blue, green);
        const __m128i red = _mm_and_si128(_mm_srli_epi16(v, 8), fiveBitMask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_unpacklo_epi16(low, red));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x + 4), _mm_unpackhi_epi16(low, red));
    }
#elif defined(__wasm_simd128__)
    const v128_t fiveBitMask = wasm_i16x8_splat(0x00F8);
    const v128_t greenMask = wasm_i16x8_splat(static_cast<int16_t>(0xFC00));
    for (; x + 8 <= width; x += 8) {
        const v128_t v = wasm_v128_load(source + x);
        const v128_t blue = wasm_v128_and(wasm_i16x8_shl(v, 3), fiveBitMask);
        const v128_t green = wasm_v128_and(wasm_i16x8_shl(v, 5), greenMask);
        const v128_t low = wasm_v128_or(blue, green);
        const v128_t red = wasm_v128_and(wasm_u16x8_shr(v, 8), fiveBitMask);
        wasm_v128_store(target + x, wasm_i16x8_shuffle(low, red, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(target + x + 4, wasm_i16x8_shuffle(low, red, 4, 12, 5, 13, 6, 14, 7, 15));
    }
#endif
    for (; x < width; ++x) {
        target[x] = PicturePixel(source[x]);
    }
}

}  // namespace

void ConvertToPicture(const Rgb565* frame, uint32_t* picture, int32_t width, int32_t height)
{
    for (int32_t row = 0; row < height; ++row) {
        const Rgb565* source = frame + static_cast<size_t>(height - 1 - row) * width;
        ConvertRow(source, picture + static_cast<size_t>(row) * width, width);
    }
}
