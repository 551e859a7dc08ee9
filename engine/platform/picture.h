// The presented picture: the frame buffer converted to bottom-up rows of 32-bit
// pixels, the form every screen backend hands to its window system.
#pragma once

#include <cstdint>

#include "engine/base/rgb565.h"

// One picture pixel: blue | green << 8 | red << 16, top byte 0. The 5- and 6-bit
// fields are shifted up and their low bits stay 0, so 0xFFFF is (248, 252, 248).
constexpr uint32_t PicturePixel(Rgb565 pixel)
{
    const uint32_t v = pixel.value;
    const uint32_t red = (v >> 11) << 3;
    const uint32_t green = ((v >> 5) & 63) << 2;
    const uint32_t blue = (v & 31) << 3;
    return blue | green << 8 | red << 16;
}

// Converts a width x height frame buffer (top row first) into a picture of the
// same size whose first row is the frame buffer's bottom row. Called by
// Screen::Present every frame.
void ConvertToPicture(const Rgb565* frame, uint32_t* picture, int32_t width, int32_t height);
