// ConvertToPicture: the per-frame conversion, eight pixels at a time where SSE2
// is there (every x86-64), one at a time elsewhere and for a row's tail.
#include "engine/platform/picture.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void ConvertRow(const Rgb565* source, uint32_t* target, int32_t width)
{
    int32_t x = 0;
#if defined(__SSE2__)
    // Within each 16-bit lane: blue | green << 8 stays in the lane, red goes to
    // the lane beside it, and the interleave makes the 32-bit words.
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
