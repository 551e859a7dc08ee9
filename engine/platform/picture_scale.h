// Whole-number scaling of the presented picture: where it goes in a client area
// of any size, how large a window opens on a high-density display, and the
// nearest-neighbour enlargement every window backend draws with.
#pragma once

#include <cstddef>
#include <cstdint>

// Where the picture goes in a client area: each picture pixel becomes a
// factor x factor block, and the shown part of the enlarged picture is the
// width x height rectangle whose top-left corner is at client (left, top).
struct PicturePlacement {
    int32_t factor;
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};

// The largest whole-number factor at which the picture fits the client, centred
// (odd leftovers put the extra pixel right and below). A client narrower or
// lower than the picture shows it 1:1 from its top-left corner, cropped to the
// client. The client outside the placement is for the caller to paint black.
PicturePlacement PlacePicture(int32_t pictureWidth, int32_t pictureHeight, int32_t clientWidth,
                              int32_t clientHeight);

// The factor a window's client area opens at: the display's density in dots per
// inch over the standard 96, rounded down (1 at 100 %, 2 at 200 %), at least 1,
// and lowered until pictureWidth x pictureHeight at that factor fits the
// display's usable area (a display that reports a wrong size cannot make the
// window larger than the screen). Unknown densities (0 or less) give 1.
int32_t WindowFactorForDensity(int32_t dotsPerInch, int32_t pictureWidth, int32_t pictureHeight,
                               int32_t areaWidth, int32_t areaHeight);

// Writes the top-left outWidth x outHeight pixels of the picture enlarged factor
// times into target, top row first, rows targetStride pixels apart. The picture
// has width x height pixels with its bottom row first (as Screen::GetPicture
// gives it); outWidth and outHeight are at most width x factor and height x
// factor. Called by the window backends every frame.
void ScalePicture(const uint32_t* picture, int32_t width, int32_t height, int32_t factor, uint32_t* target,
                  ptrdiff_t targetStride, int32_t outWidth, int32_t outHeight);
