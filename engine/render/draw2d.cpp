// Draw2D: construction, the frame buffer and mark buffer, and the state setters.
#include "engine/render/draw2d.h"

#include <cstdint>

#include "engine/base/engine_assert.h"
#include "engine/render/blend.h"
#include "engine/render/span.h"
#include "engine/runtime/memory.h"

Draw2D::Draw2D() : spanTable(SPAN_TABLE) {}

Draw2D::~Draw2D()
{
    MemFree(markBuffer);
}

// Without a mark buffer (the allocation failed) blended discs and triangles
// draw nothing; every other operation is unaffected.
void Draw2D::SetSize(int32_t width, int32_t height)
{
    TOVI_ASSERT(width >= 0 && height >= 0);
    targetWidth = width;
    targetHeight = height;
    MemFree(markBuffer);
    uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    markBuffer = bytes <= SIZE_MAX ? static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(bytes))) : nullptr;
}

void Draw2D::SetTexture(Texture* source)
{
    if (source != nullptr && (source->GetFormat() & TEXTURE_NOT_DRAWABLE) != 0) {
        texture = nullptr;
        return;
    }
    texture = source;
    if (source != nullptr) {
        SetColorKeyEnable(source->HasColorKey());
        SetColorKey(Rgb565(static_cast<uint16_t>(source->GetColorKey() & 0xFFFF)));
    }
}

void Draw2D::SetBlendMode(int32_t mode)
{
    TOVI_ASSERT(mode >= 0 && mode < BLEND_MODE_COUNT);
    blendMode = mode;
}

void Draw2D::SetOrientation(int32_t value)
{
    TOVI_ASSERT(value >= 0 && value < ORIENTATION_COUNT);
    orientation = value;
}

void Draw2D::SetOrigin(int32_t x, int32_t y)
{
    originX = x;
    originY = y;
}
