// Texture drawing: clipping of DrawTexture and DrawTextureScaled against the
// frame buffer, the working fields, and the choice of span function.
#include <cstddef>
#include <cstdint>

#include "engine/base/engine_assert.h"
#include "engine/render/draw2d.h"
#include "engine/render/span.h"

namespace {

enum SourceEdge { EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM };

// Which source edge each side of the destination area trims, per orientation.
struct ClipEdges {
    SourceEdge left, right, top, bottom;
};
constexpr ClipEdges CLIP_EDGES[ORIENTATION_COUNT] = {
    {EDGE_LEFT, EDGE_RIGHT, EDGE_TOP, EDGE_BOTTOM},
    {EDGE_LEFT, EDGE_RIGHT, EDGE_BOTTOM, EDGE_TOP},
    {EDGE_RIGHT, EDGE_LEFT, EDGE_TOP, EDGE_BOTTOM},
    {EDGE_BOTTOM, EDGE_TOP, EDGE_LEFT, EDGE_RIGHT},
    {EDGE_RIGHT, EDGE_LEFT, EDGE_BOTTOM, EDGE_TOP},
    {EDGE_TOP, EDGE_BOTTOM, EDGE_LEFT, EDGE_RIGHT},
};

// The source rectangle in 64 bits, so that cuts by far-away destinations
// cannot wrap around.
struct SourceArea {
    int64_t left, top, right, bottom;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    void Cut(SourceEdge edge, int64_t pixels)
    {
        switch (edge) {
        case EDGE_LEFT: left += pixels; break;
        case EDGE_TOP: top += pixels; break;
        case EDGE_RIGHT: right -= pixels; break;
        case EDGE_BOTTOM: bottom -= pixels; break;
        }
    }
};

bool TurnsSideways(int32_t orientation)
{
    return orientation == ORIENT_QUARTER_TURN || orientation == ORIENT_TRANSPOSE;
}

// The source rectangle of a draw; one that is not empty must lie inside the
// texture, anything else is a programming error.
SourceArea SourceOf(const Texture& texture, const Rect* srcRect)
{
    Rect source = srcRect != nullptr ? *srcRect : Rect{0, 0, texture.width, texture.height};
    SourceArea area{source.left, source.top, source.right, source.bottom};
    TOVI_ASSERT(area.IsEmpty() || (area.left >= 0 && area.top >= 0 && area.right <= texture.width &&
                                   area.bottom <= texture.height));
    return area;
}

// Source pixels per destination pixel: the Fixed quotient of two whole numbers,
// as FixedDivide gives it for Fixed::FromInt operands, but without the 16.16
// operands, which a destination 32768 or more pixels across would overflow.
Fixed ScaleStep(int64_t sourcePixels, int64_t destPixels)
{
    float quotient = static_cast<float>(sourcePixels) / static_cast<float>(destPixels);
    return Fixed::FromRaw(static_cast<int32_t>(quotient * 65536.0f));
}

// The whole source pixels that a cut of `pixels` destination pixels skips: the
// integer part of the Fixed product, computed wide so that no cut can wrap.
int64_t CutSourcePixels(int64_t pixels, Fixed step)
{
    return (pixels * step.raw) >> 16;
}

// The source index of the last of `count` samples spaced by `step`.
int64_t LastSample(int64_t count, Fixed step)
{
    return ((count - 1) * step.raw) >> 16;
}

// Clips one axis of a destination area, [low, high), to [0, limit): the far
// side first, then the near side, each cut trimming its source edge by the
// whole source pixels it covers. False when nothing of the axis is left.
bool ClipAxis(int64_t& low, int64_t& high, int64_t limit, Fixed step, SourceEdge lowEdge, SourceEdge highEdge,
              SourceArea& source)
{
    if (high <= 0) {
        return false;
    }
    if (high > limit) {
        source.Cut(highEdge, CutSourcePixels(high - limit, step));
        high = limit;
    }
    if (low >= limit) {
        return false;
    }
    if (low < 0) {
        source.Cut(lowEdge, CutSourcePixels(-low, step));
        low = 0;
    }
    return true;
}

// The steps are signed 16.16 numbers, so a step must stay below 32768 source
// pixels per destination pixel. The sampling positions are unsigned 32-bit
// 16.16 numbers: below 2^32 for every source a texture can be (at most 65,535
// pixels across), so any source draws whose step fits.
bool StepFits(int64_t sourcePixels, int64_t destPixels)
{
    return sourcePixels < destPixels * 32768;
}

}  // namespace

bool Draw2D::SetSourcePointers(int32_t column, int32_t row)
{
    ptrdiff_t offset = static_cast<ptrdiff_t>(row) * texture->width + column;
    if ((texture->format & TEXTURE_DIRECT_COLOR) != 0) {
        TOVI_ASSERT(texture->bytesPerPixel >= 2);
        srcPtr = reinterpret_cast<const Rgb565*>(texture->pixels) + offset;
    } else {
        if (texture->palette == nullptr) {
            return false;
        }
        srcPtr = texture->palette;
        indexPtr = texture->pixels + offset;
    }
    if (maskTexture != nullptr) {
        TOVI_ASSERT(maskTexture->bytesPerPixel == 1 && maskTexture->width == texture->width &&
                    maskTexture->height >= texture->height);
        maskPtr = maskTexture->pixels + offset;
    }
    return true;
}

void Draw2D::DrawTexture(int32_t x, int32_t y, const Rect* srcRect)
{
    int64_t areaX = int64_t{x} + originX;
    int64_t areaY = int64_t{y} + originY;
    if (texture == nullptr) {
        return;
    }
    SourceArea source = SourceOf(*texture, srcRect);
    // One source pixel per destination pixel; the area is turned on its side
    // for the quarter turn and the transpose.
    bool sideways = TurnsSideways(orientation);
    int64_t areaRight = areaX + (sideways ? source.bottom - source.top : source.right - source.left);
    int64_t areaBottom = areaY + (sideways ? source.right - source.left : source.bottom - source.top);
    const ClipEdges& edges = CLIP_EDGES[orientation];
    const Fixed onePixel = Fixed::FromInt(1);
    if (!ClipAxis(areaX, areaRight, targetWidth, onePixel, edges.left, edges.right, source) ||
        !ClipAxis(areaY, areaBottom, targetHeight, onePixel, edges.top, edges.bottom, source) ||
        source.IsEmpty()) {
        return;
    }
    srcLeft = static_cast<int32_t>(source.left);
    srcTop = static_cast<int32_t>(source.top);
    srcRight = static_cast<int32_t>(source.right);
    srcBottom = static_cast<int32_t>(source.bottom);
    destPtr = target + areaY * targetWidth + areaX;
    // The vertical flips walk the source from its bottom row upwards.
    bool upward = orientation == ORIENT_FLIP_VERTICAL || orientation == ORIENT_HALF_TURN;
    if (!SetSourcePointers(srcLeft, upward ? srcBottom - 1 : srcTop)) {
        return;
    }
    SelectSpan(false);
    span(*this);
}

void Draw2D::DrawTextureScaled(Rect* destRect, const Rect* srcRect)
{
    destRect->left += originX;
    destRect->right += originX;
    destRect->top += originY;
    destRect->bottom += originY;
    if (texture == nullptr) {
        return;
    }
    SourceArea source = SourceOf(*texture, srcRect);
    int64_t destWidth = int64_t{destRect->right} - destRect->left;
    int64_t destHeight = int64_t{destRect->bottom} - destRect->top;
    if (destWidth <= 0 || destHeight <= 0 || source.IsEmpty()) {
        return;
    }
    int64_t sourceWidth = source.right - source.left;
    int64_t sourceHeight = source.bottom - source.top;
    bool sideways = TurnsSideways(orientation);
    if (!StepFits(sideways ? sourceHeight : sourceWidth, destWidth) ||
        !StepFits(sideways ? sourceWidth : sourceHeight, destHeight)) {
        return;
    }
    stepX = ScaleStep(sideways ? sourceHeight : sourceWidth, destWidth);
    stepY = ScaleStep(sideways ? sourceWidth : sourceHeight, destHeight);

    // A cut drops its fraction: sampling restarts at the moved source edge.
    const ClipEdges& edges = CLIP_EDGES[orientation];
    int64_t left = destRect->left, right = destRect->right;
    int64_t top = destRect->top, bottom = destRect->bottom;
    bool visible = ClipAxis(left, right, targetWidth, stepX, edges.left, edges.right, source);
    destRect->left = static_cast<int32_t>(left);
    destRect->right = static_cast<int32_t>(right);
    if (!visible) {
        return;
    }
    visible = ClipAxis(top, bottom, targetHeight, stepY, edges.top, edges.bottom, source);
    destRect->top = static_cast<int32_t>(top);
    destRect->bottom = static_cast<int32_t>(bottom);
    if (!visible) {
        return;
    }
    // The float quotient may round a step up; a walk that would then sample
    // past the source rectangle draws nothing rather than read outside it.
    int64_t clippedWidth = destRect->right - destRect->left;
    int64_t clippedHeight = destRect->bottom - destRect->top;
    int64_t lastAcross = LastSample(clippedWidth, stepX);
    int64_t lastDown = LastSample(clippedHeight, stepY);
    int64_t lastColumn = source.left + (sideways ? lastDown : lastAcross);
    int64_t lastRow = source.top + (sideways ? lastAcross : lastDown);
    if (lastColumn >= source.right || lastRow >= source.bottom) {
        return;
    }
    destLeft = destRect->left;
    destTop = destRect->top;
    destRight = destRect->right;
    destBottom = destRect->bottom;
    srcLeft = static_cast<int32_t>(source.left);
    srcTop = static_cast<int32_t>(source.top);
    srcRight = static_cast<int32_t>(source.right);
    srcBottom = static_cast<int32_t>(source.bottom);
    destPtr = target + static_cast<ptrdiff_t>(destTop) * targetWidth + destLeft;
    if (!SetSourcePointers(srcLeft, srcTop)) {
        return;
    }
    SelectSpan(true);
    span(*this);
}

void Draw2D::SelectSpan(bool scaled)
{
    SpanChoices choices;
    choices.scaled = scaled;
    choices.paletted = (texture->format & TEXTURE_DIRECT_COLOR) == 0;
    choices.keyed = colorKeyEnable != 0;
    choices.orientation = orientation;
    choices.blend = blendMode;
    choices.masked = maskTexture != nullptr;
    span = spanTable[static_cast<size_t>(SpanSlot(choices))];
}
