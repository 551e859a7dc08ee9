// Span functions: one template, instantiated once per slot of the span table.
// The loop's shape comes from scaling and orientation, the pixel fetch from the
// source kind, the pixel operation from key, blend mode and mask; every choice
// is a template parameter, so no loop tests any of them per pixel.
#include "engine/render/span.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/render/blend.h"
#include "engine/render/row_stretch.h"
#include "engine/render/span_row.h"

namespace {

// The current source row: colours (direct) or indices into the palette, and
// the mask bytes at the same positions.
template <bool Paletted, bool Masked>
struct SourceRow {
    const Rgb565* colors;    // direct: the row's pixels; paletted: the palette
    const uint8_t* indices;  // paletted: the row's palette indices
    const uint8_t* mask;     // masked: the row's mask bytes

    Rgb565 At(ptrdiff_t column) const
    {
        if constexpr (Paletted) {
            return colors[indices[column]];
        } else {
            return colors[column];
        }
    }

    void Advance(ptrdiff_t texels)
    {
        if constexpr (Paletted) {
            indices += texels;
        } else {
            colors += texels;
        }
        if constexpr (Masked) {
            mask += texels;
        }
    }
};

// The pixel operation: an alpha blend by the mask byte for mask members,
// otherwise the blend mode, skipped where a keyed source shows the key colour.
template <bool Paletted, bool Keyed, int Blend, bool Masked>
inline void ApplyPixel(Rgb565& dest, const SourceRow<Paletted, Masked>& row, ptrdiff_t column,
                       Rgb565 key)
{
    Rgb565 source = row.At(column);
    if constexpr (Masked) {
        dest = BlendAlpha(dest, source, static_cast<uint8_t>(row.mask[column] >> 3));
    } else {
        if constexpr (Keyed) {
            if (source == key) {
                return;
            }
        }
        dest = BlendPixel<Blend>(dest, source);
    }
}

template <bool Paletted, bool Masked>
SourceRow<Paletted, Masked> RowAt(const Draw2D& draw, ptrdiff_t texel)
{
    SourceRow<Paletted, Masked> row{};
    if constexpr (Paletted) {
        row.colors = static_cast<const Rgb565*>(draw.srcPtr);
        row.indices = draw.texture->pixels + texel;
    } else {
        row.colors = reinterpret_cast<const Rgb565*>(draw.texture->pixels) + texel;
    }
    if constexpr (Masked) {
        row.mask = draw.maskTexture->pixels + texel;
    }
    return row;
}

template <int Orientation>
constexpr bool LinesAreRows = Orientation != ORIENT_QUARTER_TURN && Orientation != ORIENT_TRANSPOSE;

// Unscaled: source row r, column i goes to the place the orientation gives it;
// the source rows are walked upwards for the vertical flips.
template <bool Paletted, bool Keyed, int Orientation, int Blend, bool Masked>
void UnscaledSpan(Draw2D& draw)
{
    constexpr bool upward = Orientation == ORIENT_FLIP_VERTICAL || Orientation == ORIENT_HALF_TURN;
    constexpr bool mirrored = Orientation == ORIENT_FLIP_HORIZONTAL || Orientation == ORIENT_HALF_TURN;
    // Contiguous rows of direct colour without key or mask go through the
    // row operations (a block copy for blend mode 0).
    constexpr bool wholeRows = !Paletted && !Keyed && !Masked && LinesAreRows<Orientation> && !mirrored;
    const int32_t rows = draw.srcBottom - draw.srcTop;
    const int32_t cols = draw.srcRight - draw.srcLeft;
    const ptrdiff_t width = draw.targetWidth;
    const ptrdiff_t textureWidth = draw.texture->width;
    const ptrdiff_t rowStep = upward ? -textureWidth : textureWidth;
    const Rgb565 key = draw.colorKey;

    SourceRow<Paletted, Masked> row{};
    row.colors = static_cast<const Rgb565*>(draw.srcPtr);
    row.indices = draw.indexPtr;
    row.mask = draw.maskPtr;
    for (int32_t r = 0; r < rows; ++r) {
        if constexpr (wholeRows) {
            BlendRow<Blend>(draw.destPtr + r * width, row.colors, cols);
        } else if constexpr (LinesAreRows<Orientation>) {
            Rgb565* dest = draw.destPtr + r * width;
            for (int32_t i = 0; i < cols; ++i) {
                ApplyPixel<Paletted, Keyed, Blend, Masked>(dest[mirrored ? cols - 1 - i : i], row, i, key);
            }
        } else {
            // A source row becomes a destination column: the first one the
            // rightmost for the quarter turn, the leftmost for the transpose.
            Rgb565* dest = draw.destPtr + (Orientation == ORIENT_QUARTER_TURN ? rows - 1 - r : r);
            for (int32_t i = 0; i < cols; ++i) {
                ApplyPixel<Paletted, Keyed, Blend, Masked>(dest[i * width], row, i, key);
            }
        }
        row.Advance(rowStep);
    }
}

// Scaled: the destination is walked in lines (rows, or columns for the quarter
// turn and the transpose) with two 16.16 accumulators, v for the source row of
// a line and u for the source column within it.
template <bool Paletted, bool Keyed, int Orientation, int Blend, bool Masked>
void ScaledSpan(Draw2D& draw)
{
    constexpr bool rowLines = LinesAreRows<Orientation>;
    constexpr bool upward = Orientation == ORIENT_FLIP_VERTICAL || Orientation == ORIENT_HALF_TURN;
    constexpr bool mirrored = Orientation == ORIENT_FLIP_HORIZONTAL || Orientation == ORIENT_HALF_TURN;
    // In copy mode without key or mask a row that samples the same source row
    // as the line before is a copy of that line.
    constexpr bool repeatRows = rowLines && Blend == BLEND_COPY && !Keyed && !Masked;
    constexpr bool plainStretch = repeatRows && !Paletted && !mirrored;
    const int32_t destWidth = draw.destRight - draw.destLeft;
    const int32_t destHeight = draw.destBottom - draw.destTop;
    const int32_t lineCount = rowLines ? destHeight : destWidth;
    const int32_t lineLength = rowLines ? destWidth : destHeight;
    const uint32_t pixelStep = static_cast<uint32_t>(rowLines ? draw.stepX.raw : draw.stepY.raw);
    const uint32_t lineStep = static_cast<uint32_t>(rowLines ? draw.stepY.raw : draw.stepX.raw);
    const ptrdiff_t width = draw.targetWidth;
    const ptrdiff_t textureWidth = draw.texture->width;
    const Rgb565 key = draw.colorKey;

    RowStretcher stretcher;
    if constexpr (plainStretch) {
        stretcher.Prepare(lineLength, pixelStep);
    }
    uint32_t v = static_cast<uint32_t>(draw.srcTop) << 16;
    const Rgb565* previousLine = nullptr;
    uint32_t previousRow = 0;
    for (int32_t k = 0; k < lineCount; ++k, v += lineStep) {
        const uint32_t sourceRow = v >> 16;
        const SourceRow<Paletted, Masked> row =
            RowAt<Paletted, Masked>(draw, static_cast<ptrdiff_t>(sourceRow) * textureWidth + draw.srcLeft);
        if constexpr (rowLines) {
            Rgb565* dest = draw.destPtr + (upward ? destHeight - 1 - k : k) * width;
            if constexpr (repeatRows) {
                if (previousLine != nullptr && sourceRow == previousRow) {
                    std::memcpy(dest, previousLine, static_cast<size_t>(lineLength) * sizeof(Rgb565));
                    continue;
                }
                previousLine = dest;
                previousRow = sourceRow;
            }
            if constexpr (plainStretch) {
                stretcher.Stretch(dest, row.colors);
            } else {
                uint32_t u = 0;
                for (int32_t j = 0; j < lineLength; ++j, u += pixelStep) {
                    ApplyPixel<Paletted, Keyed, Blend, Masked>(dest[mirrored ? lineLength - 1 - j : j], row,
                                                               u >> 16, key);
                }
            }
        } else {
            Rgb565* dest = draw.destPtr + (Orientation == ORIENT_QUARTER_TURN ? destWidth - 1 - k : k);
            uint32_t u = 0;
            for (int32_t j = 0; j < lineLength; ++j, u += pixelStep) {
                ApplyPixel<Paletted, Keyed, Blend, Masked>(dest[j * width], row, u >> 16, key);
            }
        }
    }
}

template <bool Scaled, bool Paletted, bool Keyed, int Orientation, int Blend, bool Masked>
void DrawSpan(Draw2D& draw)
{
    if constexpr (Scaled) {
        ScaledSpan<Paletted, Keyed, Orientation, Blend, Masked>(draw);
    } else {
        UnscaledSpan<Paletted, Keyed, Orientation, Blend, Masked>(draw);
    }
}

// Every combination once, in no particular order: SpanSlot alone decides
// where each one goes.
constexpr std::array<SpanChoices, SPAN_SLOT_COUNT> AllSpanChoices()
{
    std::array<SpanChoices, SPAN_SLOT_COUNT> all{};
    size_t n = 0;
    for (bool scaled : {false, true}) {
        for (bool paletted : {false, true}) {
            for (int orientation = 0; orientation < ORIENTATION_COUNT; ++orientation) {
                all[n++] = SpanChoices{scaled, paletted, false, orientation, 0, true};
                for (bool keyed : {false, true}) {
                    for (int blend = 0; blend < BLEND_MODE_COUNT; ++blend) {
                        all[n++] = SpanChoices{scaled, paletted, keyed, orientation, blend, false};
                    }
                }
            }
        }
    }
    return all;
}

constexpr std::array<SpanChoices, SPAN_SLOT_COUNT> ALL_SPAN_CHOICES = AllSpanChoices();

template <size_t... N>
constexpr std::array<SpanFunction, SPAN_SLOT_COUNT> BuildSpanTable(std::index_sequence<N...>)
{
    constexpr SpanFunction functions[] = {
        &DrawSpan<ALL_SPAN_CHOICES[N].scaled, ALL_SPAN_CHOICES[N].paletted, ALL_SPAN_CHOICES[N].keyed,
                  ALL_SPAN_CHOICES[N].orientation, ALL_SPAN_CHOICES[N].blend, ALL_SPAN_CHOICES[N].masked>...};
    std::array<SpanFunction, SPAN_SLOT_COUNT> table{};
    for (size_t n = 0; n < SPAN_SLOT_COUNT; ++n) {
        table[static_cast<size_t>(SpanSlot(ALL_SPAN_CHOICES[n]))] = functions[n];
    }
    return table;
}

constexpr bool EverySlotFilled(const std::array<SpanFunction, SPAN_SLOT_COUNT>& table)
{
    for (SpanFunction function : table) {
        if (function == nullptr) {
            return false;
        }
    }
    return true;
}

constexpr std::array<SpanFunction, SPAN_SLOT_COUNT> BUILT_SPAN_TABLE =
    BuildSpanTable(std::make_index_sequence<SPAN_SLOT_COUNT>());
static_assert(BUILT_SPAN_TABLE.size() == SPAN_SLOT_COUNT);
static_assert(EverySlotFilled(BUILT_SPAN_TABLE), "two combinations share a slot");

}  // namespace

const std::array<SpanFunction, SPAN_SLOT_COUNT> SPAN_TABLE = BUILT_SPAN_TABLE;
