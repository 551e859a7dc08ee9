// The span table: one function per combination of a texture draw's choices,
// at the slot that SpanSlot gives it.
#pragma once

#include <array>

#include "engine/render/draw2d.h"

// The choices that pick a span function. Mask members ignore key and blend mode.
struct SpanChoices {
    bool scaled = false;
    bool paletted = false;
    bool keyed = false;
    int orientation = 0;
    int blend = 0;
    bool masked = false;
};

// Slots 0-287 hold the blend members in blocks of 36 (unscaled before scaled,
// direct before paletted, unkeyed before keyed, then 6 per orientation);
// slots 288-311 the mask members.
constexpr int SpanSlot(const SpanChoices& c)
{
    if (c.masked) {
        return 288 + 12 * c.scaled + 6 * c.paletted + c.orientation;
    }
    return 144 * c.scaled + 72 * c.paletted + 36 * c.keyed + 6 * c.orientation + c.blend;
}

// The 312 span functions, built at compile time.
extern const std::array<SpanFunction, SPAN_SLOT_COUNT> SPAN_TABLE;
