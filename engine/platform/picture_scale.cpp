// PlacePicture, WindowFactorForDensity and ScalePicture. The enlargement widens
// each picture row once into its first target row and copies that row into the
// factor - 1 rows below it, so most of the work is plain row copies.
#include "engine/platform/picture_scale.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int32_t STANDARD_DOTS_PER_INCH = 96;

#if defined(__SSE2__)
// Four source pixels widened F times fill F vectors; lane k of vector j holds
// source pixel (4j + k) / F, which is always one of the four. As a pshufd
// immediate, worked out at compile time.
template <int32_t F, int32_t J>
constexpr int WidenShuffle()
{
    int immediate = 0;
    for (int32_t lane = 0; lane < 4; ++lane) {
        immediate |= ((4 * J + lane) / F) << (2 * lane);
    }
    return immediate;
}

template <int32_t F, int32_t J>
inline void StoreWidened(__m128i four, uint32_t* target)
{
    constexpr int immediate = WidenShuffle<F, J>();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 4 * J), _mm_shuffle_epi32(four, immediate));
}

template <int32_t F, size_t... J>
inline void WidenFour(__m128i four, uint32_t* target, std::index_sequence<J...>)
{
    (StoreWidened<F, static_cast<int32_t>(J)>(four, target), ...);
}
#endif

// The scalar tail: target pixels from x (a multiple of factor) up to outWidth.
void WidenTail(const uint32_t* source, uint32_t* target, int32_t factor, int32_t x, int32_t outWidth)
{
    for (; x < outWidth; ++x) {
        target[x] = source[x / factor];
    }
}

// Factors up to 8: groups of four source pixels, F shuffled stores per group.
template <int32_t F>
void WidenRowShuffled(const uint32_t* source, uint32_t* target, int32_t outWidth)
{
    int32_t x = 0;  // source pixels done
#if defined(__SSE2__)
    for (; (x + 4) * F <= outWidth; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        WidenFour<F>(four, target + x * F, std::make_index_sequence<F>{});
    }
#endif
    WidenTail(source, target, F, x * F, outWidth);
}

// Factors above 8: each source pixel is broadcast and stored in four-pixel
// steps, the last step ending exactly at its block's end (it may overlap the
// step before, never the next block).
void WidenRowBroadcast(const uint32_t* source, uint32_t* target, int32_t factor, int32_t outWidth)
{
    int32_t x = 0;
#if defined(__SSE2__)
    for (; (x + 1) * factor <= outWidth; ++x) {
        const __m128i pixel = _mm_set1_epi32(static_cast<int>(source[x]));
        uint32_t* block = target + x * factor;
        for (int32_t i = 0; i + 4 <= factor; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(block + i), pixel);
        }
        if (factor % 4 != 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(block + factor - 4), pixel);
        }
    }
#endif
    WidenTail(source, target, factor, x * factor, outWidth);
}

using WidenRowFunction = void (*)(const uint32_t* source, uint32_t* target, int32_t outWidth);

void CopyRow(const uint32_t* source, uint32_t* target, int32_t outWidth)
{
    std::memcpy(target, source, static_cast<size_t>(outWidth) * sizeof *target);
}

// Factor 1 is a copy; 2 to 8 have their shuffled loops; larger factors (screens
// more than 1920 pixels high) broadcast.
constexpr WidenRowFunction WIDEN_ROW[] = {nullptr,
                                          CopyRow,
                                          WidenRowShuffled<2>,
                                          WidenRowShuffled<3>,
                                          WidenRowShuffled<4>,
                                          WidenRowShuffled<5>,
                                          WidenRowShuffled<6>,
                                          WidenRowShuffled<7>,
                                          WidenRowShuffled<8>};
constexpr int32_t SHUFFLED_FACTORS = static_cast<int32_t>(std::size(WIDEN_ROW)) - 1;

void WidenRow(const uint32_t* source, uint32_t* target, int32_t factor, int32_t outWidth)
{
    if (factor <= SHUFFLED_FACTORS) {
        WIDEN_ROW[factor](source, target, outWidth);
    } else {
        WidenRowBroadcast(source, target, factor, outWidth);
    }
}

}  // namespace

PicturePlacement PlacePicture(int32_t pictureWidth, int32_t pictureHeight, int32_t clientWidth,
                              int32_t clientHeight)
{
    clientWidth = std::max(clientWidth, 0);
    clientHeight = std::max(clientHeight, 0);
    if (clientWidth < pictureWidth || clientHeight < pictureHeight) {
        return {1, 0, 0, std::min(clientWidth, pictureWidth), std::min(clientHeight, pictureHeight)};
    }
    const int32_t factor = std::min(clientWidth / pictureWidth, clientHeight / pictureHeight);
    const int32_t width = pictureWidth * factor;
    const int32_t height = pictureHeight * factor;
    return {factor, (clientWidth - width) / 2, (clientHeight - height) / 2, width, height};
}

int32_t WindowFactorForDensity(int32_t dotsPerInch, int32_t pictureWidth, int32_t pictureHeight,
                               int32_t areaWidth, int32_t areaHeight)
{
    const int32_t wanted = std::max(dotsPerInch / STANDARD_DOTS_PER_INCH, 1);
    const int32_t fits = PlacePicture(pictureWidth, pictureHeight, areaWidth, areaHeight).factor;
    return std::min(wanted, fits);
}

void ScalePicture(const uint32_t* picture, int32_t width, int32_t height, int32_t factor, uint32_t* target,
                  ptrdiff_t targetStride, int32_t outWidth, int32_t outHeight)
{
    const size_t rowBytes = static_cast<size_t>(outWidth) * sizeof *target;
    for (int32_t y = 0; y < outHeight; y += factor) {
        const uint32_t* source = picture + static_cast<ptrdiff_t>(height - 1 - y / factor) * width;
        uint32_t* first = target + y * targetStride;
        WidenRow(source, first, factor, outWidth);
        const int32_t copies = std::min(factor, outHeight - y);
        for (int32_t copy = 1; copy < copies; ++copy) {
            std::memcpy(first + copy * targetStride, first, rowBytes);
        }
    }
}
