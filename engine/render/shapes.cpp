// Shape drawing: clearing the frame buffer and filling rectangles, discs and
// triangles in a colour with a shape blend mode.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/base/engine_assert.h"
#include "engine/render/blend.h"
#include "engine/render/draw2d.h"

namespace {

constexpr int SHAPE_MODE_COUNT = 6;

// One loop per shape mode: the mode is a template parameter, never a test.
template <int ShapeMode>
void FillRows(Rgb565* target, int32_t width, int32_t left, int32_t top, int32_t right, int32_t bottom,
              Rgb565 color)
{
    constexpr int mode = ShapeModeToBlendMode(ShapeMode);
    for (int32_t y = top; y < bottom; ++y) {
        Rgb565* row = target + static_cast<ptrdiff_t>(y) * width;
        for (int32_t x = left; x < right; ++x) {
            row[x] = BlendPixel<mode>(row[x], color);
        }
    }
}

using RowFiller = void (*)(Rgb565*, int32_t, int32_t, int32_t, int32_t, int32_t, Rgb565);

template <size_t... Mode>
constexpr std::array<RowFiller, SHAPE_MODE_COUNT> MakeRowFillers(std::index_sequence<Mode...>)
{
    return {&FillRows<static_cast<int>(Mode)>...};
}
constexpr std::array<RowFiller, SHAPE_MODE_COUNT> ROW_FILLERS =
    MakeRowFillers(std::make_index_sequence<SHAPE_MODE_COUNT>());

// Changes the pixel at (x, y) when it lies in the frame buffer. Copy mode just
// stores the colour; blended modes change a pixel only while its mark is
// still set, so a shape that reaches a pixel twice blends it once.
class ShapePlotter {
public:
    ShapePlotter(Draw2D& draw, int32_t shapeMode) : draw(draw), mode(ShapeModeToBlendMode(shapeMode)) {}

    // False when a blended shape cannot be drawn for want of a mark buffer.
    bool Begin()
    {
        if (mode == BLEND_COPY) {
            return true;
        }
        if (draw.markBuffer == nullptr) {
            return false;
        }
        std::memset(draw.markBuffer, 1, MarkCount());
        return true;
    }
    void End()
    {
        if (mode != BLEND_COPY) {
            std::memset(draw.markBuffer, 0, MarkCount());
        }
    }
    void Plot(int64_t x, int64_t y)
    {
        if (!Inside(x, y)) {
            return;
        }
        size_t index = static_cast<size_t>(y * draw.targetWidth + x);
        if (mode == BLEND_COPY) {
            draw.target[index] = draw.color;
        } else if (draw.markBuffer[index] == 1) {
            draw.markBuffer[index] = 0;
            Blend(draw.target[index]);
        }
    }
    // Changes the pixel whatever its mark says.
    void PlotUnmarked(int64_t x, int64_t y)
    {
        if (Inside(x, y)) {
            Blend(draw.target[static_cast<size_t>(y * draw.targetWidth + x)]);
        }
    }

private:
    bool Inside(int64_t x, int64_t y) const
    {
        return x >= 0 && x < draw.targetWidth && y >= 0 && y < draw.targetHeight;
    }
    size_t MarkCount() const { return static_cast<size_t>(draw.targetWidth) * static_cast<size_t>(draw.targetHeight); }
    void Blend(Rgb565& pixel) const
    {
        switch (mode) {
        case BLEND_COPY: pixel = draw.color; break;
        case BLEND_ADD: pixel = BlendAdd(pixel, draw.color); break;
        case BLEND_SUB: pixel = BlendSub(pixel, draw.color); break;
        case BLEND_QUARTER: pixel = BlendQuarter(pixel, draw.color); break;
        case BLEND_HALF: pixel = BlendHalf(pixel, draw.color); break;
        default: pixel = BlendThreeQuarters(pixel, draw.color); break;
        }
    }

    Draw2D& draw;
    int mode;
};

bool IsShapeMode(int32_t mode)
{
    return mode >= 0 && mode < SHAPE_MODE_COUNT;
}

}  // namespace

void Draw2D::Clear(uint8_t red, uint8_t green, uint8_t blue)
{
    std::fill_n(target, static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight),
                Rgb565(red, green, blue));
}

void Draw2D::RectFill(const Rect* rect, const Rgb565* fillColor, int32_t mode)
{
    TOVI_ASSERT(IsShapeMode(mode));
    color = *fillColor;
    if (rect->right < 0 || rect->bottom < 0 || rect->left > targetWidth || rect->top > targetHeight) {
        return;
    }
    int32_t left = std::max(rect->left, 0);
    int32_t top = std::max(rect->top, 0);
    int32_t right = std::min(rect->right, targetWidth);
    int32_t bottom = std::min(rect->bottom, targetHeight);
    if (left >= right || top >= bottom) {
        return;
    }
    ROW_FILLERS[static_cast<size_t>(mode)](target, targetWidth, left, top, right, bottom, color);
}

// Concentric rings from the radius down to 1, then the centre, which no ring
// reaches. Each ring steps outward in y while on or inside its circle and
// inward in x while outside it (e tracks x^2 + y^2 - r^2), one octant in r
// steps, mirrored into the other seven.
void Draw2D::CircleFill(const Point* center, int32_t radius, const Rgb565* fillColor, int32_t mode)
{
    TOVI_ASSERT(IsShapeMode(mode));
    color = *fillColor;
    // A negative radius is an empty disc.
    if (radius < 0) {
        return;
    }
    ShapePlotter plotter(*this, mode);
    if (!plotter.Begin()) {
        return;
    }
    const int64_t cx = center->x;
    const int64_t cy = center->y;
    auto plotEight = [&](int64_t x, int64_t y) {
        plotter.Plot(cx + x, cy + y);
        plotter.Plot(cx + y, cy + x);
        plotter.Plot(cx + y, cy - x);
        plotter.Plot(cx + x, cy - y);
        plotter.Plot(cx - x, cy - y);
        plotter.Plot(cx - y, cy - x);
        plotter.Plot(cx - y, cy + x);
        plotter.Plot(cx - x, cy + y);
    };
    for (int64_t r = radius; r >= 1; --r) {
        int64_t x = r;
        int64_t y = 0;
        int64_t e = 0;
        for (int64_t step = 0; step < r; ++step) {
            plotEight(x, y);
            if (e <= 0) {
                e += 2 * y + 1;
                ++y;
            } else {
                e += 1 - 2 * x;
                --x;
            }
        }
        if (x == y) {
            plotEight(x, y);
        }
    }
    plotter.PlotUnmarked(cx, cy);
    plotter.End();
}

// Rows from the top corner down to the row above the bottom corner, each
// filled between the long edge and the edge of that half. The top row is
// scanned like the others: it shows the top corner, or the flat top edge when
// two corners share that row.
void Draw2D::TriangleFill(const Triangle* triangle, const Rgb565* fillColor, int32_t mode)
{
    TOVI_ASSERT(IsShapeMode(mode));
    color = *fillColor;
    ShapePlotter plotter(*this, mode);
    if (!plotter.Begin()) {
        return;
    }
    // Corner 0 lowest on screen (largest y), corner 2 highest.
    int64_t x0 = triangle->x0, y0 = triangle->y0;
    int64_t x1 = triangle->x1, y1 = triangle->y1;
    int64_t x2 = triangle->x2, y2 = triangle->y2;
    if (y0 < y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (y1 < y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        if (y0 < y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
    }
    const int64_t minX = std::max<int64_t>(std::min({x0, x1, x2}), 0);
    const int64_t maxX = std::min<int64_t>(std::max({x0, x1, x2}), targetWidth);
    const int64_t firstRow = std::max<int64_t>(y2, 0);
    const int64_t endRow = std::min<int64_t>(y0, targetHeight);
    for (int64_t y = firstRow; y < endRow; ++y) {
        // Edge positions, the divisions truncating toward zero.
        int64_t longEdge = y0 == y2 ? x2 : (x0 - x2) * (y - y2) / (y0 - y2) + x2;
        int64_t halfEdge;
        if (y > y1) {
            halfEdge = y0 == y1 ? x0 : (x1 - x0) * (y - y0) / (y1 - y0) + x0;
        } else {
            halfEdge = y1 == y2 ? x1 : (x1 - x2) * (y - y2) / (y1 - y2) + x2;
        }
        int64_t from = std::max(std::min(longEdge, halfEdge), minX);
        int64_t to = std::min(std::max(longEdge, halfEdge) + 1, maxX);
        for (int64_t x = from; x < to; ++x) {
            plotter.Plot(x, y);
        }
    }
    plotter.End();
}
