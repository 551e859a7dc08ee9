// Colours of a run of palette indices: the loop that turns an indexed picture
// into direct colour, done sixteen indices at a time where it can be.
#pragma once

#include <cstdint>

#include "engine/base/rgb565.h"

// colors[i] = palette[indices[i]] for i below count, exactly as that loop
// would do it: every index must be below the palette's size. paletteSize only
// says how many entries the palette has (the fast path uses the first 16).
void LookUpColors(const uint8_t* indices, int32_t count, const uint16_t* palette, int32_t paletteSize,
                  Rgb565* colors);
