// Row operations of the span functions: a blend mode applied along a whole
// contiguous row, eight pixels at a time on SSE2.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/render/blend.h"
#include "engine/base/rgb565.h"

#if defined(__SSE2__)
#include <emmintrin.h>

// Mode Mode of eight pixels at once. Each matches BlendPixel bit for bit: the
// saturating 16-bit adds and subtracts clamp a channel that has been moved to
// the top of the lane, where its overflow is the lane's overflow.
template <int Mode>
inline __m128i BlendEight(__m128i d, __m128i s)
{
    const __m128i red = _mm_set1_epi16(static_cast<short>(BLEND_RED));
    const __m128i green = _mm_set1_epi16(BLEND_GREEN);
    const __m128i blue = _mm_set1_epi16(BLEND_BLUE);
    const __m128i half = _mm_set1_epi16(static_cast<short>(BLEND_HALF_MASK));
    const __m128i quarter = _mm_set1_epi16(static_cast<short>(BLEND_QUARTER_MASK));
    if constexpr (Mode == BLEND_ADD) {
        __m128i r = _mm_and_si128(_mm_adds_epu16(_mm_and_si128(d, red), _mm_and_si128(s, red)), red);
        __m128i g = _mm_adds_epu16(_mm_slli_epi16(_mm_and_si128(d, green), 5),
                                   _mm_slli_epi16(_mm_and_si128(s, green), 5));
        g = _mm_and_si128(_mm_srli_epi16(g, 5), green);
        __m128i b = _mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(d, 11), _mm_slli_epi16(s, 11)), 11);
        return _mm_or_si128(_mm_or_si128(r, g), b);
    } else if constexpr (Mode == BLEND_SUB) {
        __m128i r = _mm_subs_epu16(_mm_and_si128(d, red), _mm_and_si128(s, red));
        __m128i g = _mm_subs_epu16(_mm_and_si128(d, green), _mm_and_si128(s, green));
        __m128i b = _mm_subs_epu16(_mm_and_si128(d, blue), _mm_and_si128(s, blue));
        return _mm_or_si128(_mm_or_si128(r, g), b);
    } else if constexpr (Mode == BLEND_HALF) {
        return _mm_add_epi16(_mm_srli_epi16(_mm_and_si128(d, half), 1),
                             _mm_srli_epi16(_mm_and_si128(s, half), 1));
    } else if constexpr (Mode == BLEND_QUARTER) {
        return _mm_add_epi16(_mm_add_epi16(_mm_srli_epi16(_mm_and_si128(d, half), 1),
                                           _mm_srli_epi16(_mm_and_si128(d, quarter), 2)),
                             _mm_srli_epi16(_mm_and_si128(s, quarter), 2));
    } else {
        static_assert(Mode == BLEND_THREE_QUARTERS);
        return _mm_add_epi16(_mm_add_epi16(_mm_srli_epi16(_mm_and_si128(d, quarter), 2),
                                           _mm_srli_epi16(_mm_and_si128(s, half), 1)),
                             _mm_srli_epi16(_mm_and_si128(s, quarter), 2));
    }
}
#endif

// dest[i] = mode Mode of (dest[i], source[i]) for count pixels.
template <int Mode>
inline void BlendRow(Rgb565* dest, const Rgb565* source, int32_t count)
{
    if constexpr (Mode == BLEND_COPY) {
        std::memcpy(dest, source, static_cast<size_t>(count) * sizeof(Rgb565));
    } else {
        int32_t i = 0;
#if defined(__SSE2__)
        for (; i + 8 <= count; i += 8) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), BlendEight<Mode>(d, s));
        }
#endif
        for (; i < count; ++i) {
            dest[i] = BlendPixel<Mode>(dest[i], source[i]);
        }
    }
}
