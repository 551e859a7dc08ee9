// The platform-neutral part of Screen and the handle functions.
#include "engine/platform/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/platform/picture.h"

// Turns the frame buffer into the shown picture with overlay text on top. Text from PutText goes
// through the backend's RenderText and gathers in the overlay; Present converts the frame, darkens
// the requested band, ORs in the overlay, calls Show and empties the overlay. Begin has to come
// first, since Present returns at once until then. The handle functions forward to the Screen in
// the record, which ScreenDestroy deletes together with the record.
struct ScreenRecord {
    Screen* screen;
};

namespace {

size_t PixelCount(int32_t width, int32_t height)
{
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

// The overlay has to start zeroed: overlayHasText starts false, so the first ClearOverlay leaves
// the memory untouched.
Screen::Screen(int32_t width, int32_t height)
    : width(width),
      height(height),
      frameBuffer(new Rgb565[PixelCount(width, height)]()),
      picture(new uint32_t[PixelCount(width, height)]()),
      overlay(new uint32_t[PixelCount(width, height)]())
{
}

Screen::~Screen()
{
    delete[] overlay;
    delete[] picture;
    delete[] frameBuffer;
}

void Screen::Begin()
{
    if (overlayReady) {
        return;
    }
    ClearOverlay();
    overlayReady = 1;
}

void Screen::End() {}

void Screen::Present()
{
    if (!overlayReady) {
        return;
    }
    ConvertToPicture(frameBuffer, picture, width, height);
    // After the conversion, which would overwrite the shading, and before the OR, so the text
    // itself is not darkened.
    ShadeBand();
    if (overlayHasText) {
        const size_t count = PixelCount(width, height);
        for (size_t i = 0; i < count; ++i) {
            picture[i] |= overlay[i];
        }
    }
    Show();
    ClearOverlay();
}

void Screen::ShadeOverlayBand(int32_t top, int32_t rows)
{
    shadeTop = std::clamp(top, 0, height);
    // Limited by the clamped top: at height 240, top 230 with 20 rows keeps 10. A later call
    // before Present replaces the band.
    shadeRows = std::clamp(rows, 0, height - shadeTop);
}

// A quarter of each channel, so white text ORed over it stands out from any
// picture. The picture's rows run from the bottom.
void Screen::ShadeBand()
{
    if (shadeRows == 0) {
        return;
    }
    // At height 240, top 10 with 20 rows starts at picture row 210, which is client row 29, the
    // band's lowest.
    uint32_t* row = picture + static_cast<size_t>(height - shadeTop - shadeRows) * static_cast<size_t>(width);
    const size_t count = static_cast<size_t>(shadeRows) * static_cast<size_t>(width);
    for (size_t i = 0; i < count; ++i) {
        // The mask removes the two bits that each channel shifts into its neighbour.
        row[i] = (row[i] >> 2) & 0x3F3F3F;
    }
    // The band lasts for one Present.
    shadeRows = 0;
}

void Screen::PutText(const char* text, int32_t x, int32_t y)
{
    RenderText(text, x, y);
}

void Screen::SetTextRGB(uint8_t red, uint8_t green, uint8_t blue)
{
    textColor = static_cast<uint32_t>(blue) | static_cast<uint32_t>(green) << 8 |
                static_cast<uint32_t>(red) << 16;
}

void Screen::BlendTextPixel(int32_t x, int32_t y, uint8_t coverage)
{
    if (x < 0 || x >= width || y < 0 || y >= height || coverage == 0) {
        return;
    }
    uint32_t& target = overlay[static_cast<size_t>(height - 1 - y) * width + x];
    uint32_t blended = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t under = (target >> shift) & 0xFF;
        const uint32_t over = (textColor >> shift) & 0xFF;
        // Adding 127 rounds to nearest. The result stays within 255, so no channel spills into the
        // next; coverage 128 of 255 over 0 gives 128.
        const uint32_t mixed = (over * coverage + under * (255u - coverage) + 127) / 255;
        blended |= mixed << shift;
    }
    target = blended;
    overlayHasText = true;
}

void Screen::ClearOverlay()
{
    if (overlayHasText) {
        std::memset(overlay, 0, PixelCount(width, height) * sizeof *overlay);
        overlayHasText = false;
    }
}

ScreenHandle ScreenWrap(Screen* screen)
{
    return new ScreenRecord{screen};
}

void ScreenDestroy(ScreenHandle handle)
{
    // The screen goes first because its pointer is read from the record; the virtual destructor
    // also runs the backend's part.
    delete handle->screen;
    delete handle;
}

void ScreenBegin(ScreenHandle handle)
{
    handle->screen->Begin();
}

void ScreenEnd(ScreenHandle handle)
{
    handle->screen->End();
}

void ScreenPresent(ScreenHandle handle)
{
    handle->screen->Present();
}

Rgb565* ScreenGetBuffer(ScreenHandle handle)
{
    return handle->screen->GetBuffer();
}

void ScreenShadeOverlayBand(ScreenHandle handle, int32_t top, int32_t rows)
{
    handle->screen->ShadeOverlayBand(top, rows);
}

void ScreenPutText(ScreenHandle handle, const char* text, int32_t x, int32_t y)
{
    handle->screen->PutText(text, x, y);
}

void ScreenSetTextRGB(ScreenHandle handle, uint8_t red, uint8_t green, uint8_t blue)
{
    handle->screen->SetTextRGB(red, green, blue);
}

const uint32_t* ScreenGetPicture(ScreenHandle handle)
{
    return handle->screen->GetPicture();
}
