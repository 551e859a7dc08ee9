// Draw2D: the software renderer's state, its texture draws and shape fills.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/fixed.h"
#include "engine/render/geometry.h"
#include "engine/base/rgb565.h"
#include "engine/render/texture.h"

struct Draw2D;

// One span function does all per-pixel work of one texture draw, reading the
// working fields that the draw set up.
using SpanFunction = void (*)(Draw2D& draw);

// 288 blend members (scaled, paletted, keyed, orientation, blend mode) and 24
// mask members (scaled, paletted, orientation).
constexpr int SPAN_SLOT_COUNT = 312;
constexpr int ORIENTATION_COUNT = 6;

// Orientations of texture draws.
constexpr int ORIENT_NORMAL = 0;
constexpr int ORIENT_FLIP_VERTICAL = 1;
constexpr int ORIENT_FLIP_HORIZONTAL = 2;
constexpr int ORIENT_QUARTER_TURN = 3;
constexpr int ORIENT_HALF_TURN = 4;
constexpr int ORIENT_TRANSPOSE = 5;

// The renderer borrows its frame buffer and textures; it owns only its mark
// buffer. Drawing reports nothing: what falls outside the frame buffer or lacks
// a texture is simply not drawn.
struct Draw2D {
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    Rgb565* target = nullptr;
    // One byte per frame-buffer pixel; blended discs and triangles use it to
    // change every pixel once. Null when SetSize could not allocate it.
    uint8_t* markBuffer = nullptr;
    Texture* texture = nullptr;
    // 1 byte per pixel with the current texture's width; when set, texture draws
    // blend each pixel by its mask byte.
    Texture* maskTexture = nullptr;
    uint32_t colorKeyEnable = 0;
    Rgb565 colorKey;
    int32_t blendMode = 0;
    int32_t orientation = 0;

    // Working fields, meaningful from a draw's set-up to the end of its span call.
    const void* srcPtr = nullptr;  // direct colour: first source pixel; paletted: the palette
    Rgb565* destPtr = nullptr;
    const uint8_t* maskPtr = nullptr;
    const uint8_t* indexPtr = nullptr;
    int32_t srcLeft = 0, srcTop = 0, srcRight = 0, srcBottom = 0;
    int32_t destLeft = 0, destTop = 0, destRight = 0, destBottom = 0;
    Fixed stepX;
    Fixed stepY;

    int32_t originX = 0;
    int32_t originY = 0;
    Rgb565 color;
    std::array<SpanFunction, SPAN_SLOT_COUNT> spanTable;
    SpanFunction span = nullptr;

    Draw2D();
    ~Draw2D();
    Draw2D(const Draw2D&) = delete;
    Draw2D& operator=(const Draw2D&) = delete;

    // Sets the frame buffer's size and replaces the mark buffer.
    void SetSize(int32_t width, int32_t height);
    // The frame buffer, width x height pixels, top row first; not owned.
    void SetTarget(Rgb565* buffer) { target = buffer; }
    Rgb565* GetTarget() const { return target; }
    // Makes a texture current and takes its colour key. A texture with the
    // not-drawable bit is refused (no texture is current afterwards).
    void SetTexture(Texture* source);
    void SetColorKeyEnable(uint32_t enable) { colorKeyEnable = enable; }
    void SetColorKey(Rgb565 key) { colorKey = key; }
    // Texture blend mode 0 to 5: copy, add, subtract, quarter, half, three quarters.
    void SetBlendMode(int32_t mode);
    // One of the ORIENT_ values.
    void SetOrientation(int32_t value);
    // A 1-byte-per-pixel texture of the current texture's width, or null.
    void SetMaskTexture(Texture* mask) { maskTexture = mask; }
    // Offset added to the destination of every texture draw.
    void SetOrigin(int32_t x, int32_t y);

    // Draws the current texture (or srcRect of it) pixel for pixel with its
    // top-left corner at (x, y), turned by the orientation.
    void DrawTexture(int32_t x, int32_t y, const Rect* srcRect);
    // Stretches the current texture (or srcRect of it) onto destRect, which is
    // moved by the origin and clipped in place. Draws nothing when a side would
    // shrink 32768 times or more (its 16.16 step would overflow).
    void DrawTextureScaled(Rect* destRect, const Rect* srcRect);
    // Picks the span function of the current state for a scaled or unscaled draw.
    void SelectSpan(bool scaled);

    // Every frame-buffer pixel becomes the colour of these 8-bit components.
    void Clear(uint8_t red, uint8_t green, uint8_t blue);
    // Shape modes: 0 copy, 1 add, 2 subtract, 3 three quarters, 4 half,
    // 5 quarter of the colour. Shapes ignore the origin.
    void RectFill(const Rect* rect, const Rgb565* fillColor, int32_t mode);
    // A filled disc of concentric rings; a negative radius draws nothing.
    void CircleFill(const Point* center, int32_t radius, const Rgb565* fillColor, int32_t mode);
    // A filled triangle; the row of its lowest-placed corner is not drawn.
    void TriangleFill(const Triangle* triangle, const Rgb565* fillColor, int32_t mode);

private:
    // Points the source, index and mask pointers at texel (column, row); false
    // when a paletted texture has no palette.
    bool SetSourcePointers(int32_t column, int32_t row);
};
