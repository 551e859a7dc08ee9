// Row operations of the span functions: a blend mode applied along a whole
// contiguous row, eight pixels at a time on SSE2, and the stretched row copy.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/render/blend.h"
#include "engine/render/rgb565.h"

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

// Nearest-neighbour row stretch of direct colour: dest[j] = source[(j x step)
// >> 16] for count pixels, the position accumulated by addition. Enlarging up
// to four times, every source pixel covers one to four destination pixels, so
// it is written as one 8-byte store of four copies at the first pixel it
// covers and the next source pixel's store overwrites the surplus. Where those
// first pixels lie is the same for every row and found once per draw; the
// row's end, and other steps, take the sampling loop.
class RowStretcher {
public:
    void Prepare(int32_t pixelCount, uint32_t pixelStep)
    {
        count = pixelCount;
        step = pixelStep;
        runColumns = 0;
        tailStart = 0;
        if (step < 0x4000 || step > 0x10000) {
            return;
        }
        // Enlarging, the column advances by at most one per pixel.
        uint32_t u = 0;
        int32_t j = 0;
        for (; j < count; ++j, u += step) {
            if (static_cast<int32_t>(u >> 16) == runColumns) {
                if (j + 4 > count || runColumns == MAX_RUN_COLUMNS) {
                    break;
                }
                firstPixel[runColumns++] = j;
            }
        }
        tailStart = j;
    }

    void Stretch(Rgb565* dest, const Rgb565* source) const
    {
        // Locals, so that the stores (which may alias anything) do not make
        // the compiler reload the object's fields.
        const int32_t* first = firstPixel;
        const int32_t columns = runColumns;
        const int32_t pixelCount = count;
        const uint32_t pixelStep = step;
        int32_t j = tailStart;
        int32_t column = 0;
#if defined(__SSE2__)
        // Four source pixels at a time, spread into four 8-byte stores; the
        // stores stay in column order so that each overwrites the surplus of
        // the one before.
        for (; column + 4 <= columns; column += 4) {
            __m128i four = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + column));
            __m128i pairs = _mm_unpacklo_epi16(four, four);
            __m128i firstTwo = _mm_unpacklo_epi32(pairs, pairs);
            __m128i lastTwo = _mm_unpackhi_epi32(pairs, pairs);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + first[column]), firstTwo);
            _mm_storeh_pd(reinterpret_cast<double*>(dest + first[column + 1]), _mm_castsi128_pd(firstTwo));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + first[column + 2]), lastTwo);
            _mm_storeh_pd(reinterpret_cast<double*>(dest + first[column + 3]), _mm_castsi128_pd(lastTwo));
        }
#endif
        for (; column < columns; ++column) {
            uint64_t copies = source[column].value * 0x0001000100010001ull;
            std::memcpy(static_cast<void*>(dest + first[column]), &copies, sizeof copies);
        }
        uint32_t u = static_cast<uint32_t>(j) * pixelStep;
        for (; j < pixelCount; ++j, u += pixelStep) {
            dest[j] = source[u >> 16];
        }
    }

private:
    static constexpr int32_t MAX_RUN_COLUMNS = 1024;
    int32_t count = 0;
    uint32_t step = 0;
    int32_t runColumns = 0;  // source columns written by 4-pixel stores
    int32_t tailStart = 0;   // first destination pixel left to the sampling loop
    int32_t firstPixel[MAX_RUN_COLUMNS];
};
