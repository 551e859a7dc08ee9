// Screen: the presentation target that owns the frame buffer, and the handle
// functions through which the Engine reaches it.
#pragma once

#include <cstdint>

#include "engine/platform/window_desc.h"
#include "engine/base/rgb565.h"

// The part of a screen that is the same on every platform: the frame buffer
// (width x height Rgb565 pixels, row-major, top row first, no row gaps, black
// after construction), its conversion into the presented picture (see
// picture.h), and the text overlay that is ORed over the picture and cleared
// after each present. A backend (memory, SDL, GDI) derives from it, shows the
// picture its own way and draws overlay text in its own font.
class Screen {
public:
    Screen(int32_t width, int32_t height);
    virtual ~Screen();

    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Prepares the overlay once (clears it); later calls change nothing.
    void Begin();
    // Does nothing: the overlay stays prepared.
    void End();
    // Converts the frame buffer, ORs the overlay over it, shows the picture and
    // clears the overlay, so text lasts one presented frame. Does nothing before
    // the first Begin.
    void Present();
    Rgb565* GetBuffer() { return frameBuffer; }
    // Darkens rows top to top + rows - 1 of the picture the next Present shows,
    // under the overlay's text, so the text reads over a light picture; the
    // frame buffer is left alone.
    void ShadeOverlayBand(int32_t top, int32_t rows);
    // Draws a zero-terminated text into the overlay, its top-left corner at
    // client position (x, y), in the current text colour; shown by the next Present.
    void PutText(const char* text, int32_t x, int32_t y);
    // The colour of the text drawn from now on; white until set.
    void SetTextRGB(uint8_t red, uint8_t green, uint8_t blue);
    // The picture of the last Present: height rows of width pixels, bottom row
    // first; black before the first Present.
    const uint32_t* GetPicture() const { return picture; }

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }

protected:
    // Shows the picture in the window, enlarged by the largest whole factor
    // that fits the client and centred on black (PlacePicture, ScalePicture):
    // 1:1 at the top-left corner in a client of the picture's size.
    virtual void Show() = 0;
    // Rasterises text in the backend's font with its top-left corner at (x, y),
    // through BlendTextPixel. A backend without a font draws nothing.
    virtual void RenderText(const char* text, int32_t x, int32_t y) = 0;
    // Lays the text colour over the overlay pixel at client position (x, y) with
    // the given coverage (0 none, 255 full); positions outside are ignored.
    void BlendTextPixel(int32_t x, int32_t y, uint8_t coverage);

    int32_t width;
    int32_t height;
    Rgb565* frameBuffer;
    uint32_t* picture;
    uint8_t overlayReady = 0;

private:
    void ClearOverlay();
    void ShadeBand();

    // Same layout as the picture. Black but for text; overlayHasText says
    // whether anything was drawn since the last clear, so a frame without text
    // skips both the OR and the clear.
    uint32_t* overlay;
    bool overlayHasText = false;
    int32_t shadeTop = 0;
    int32_t shadeRows = 0;  // 0: no band to shade
    uint32_t textColor = 0xFFFFFF;
};

// The Engine's opaque view of its screen.
struct ScreenRecord;
using ScreenHandle = ScreenRecord*;

// Makes the platform's screen from the window the shell describes. Defined once
// per presentation backend; called by the Engine constructor.
ScreenHandle ScreenCreate(const WindowDesc& desc);
// Destroys the screen and frees the handle. Called by the Engine destructor.
void ScreenDestroy(ScreenHandle handle);
// Called by Engine::Launch and Engine::Start.
void ScreenBegin(ScreenHandle handle);
// Called by Engine::Stop.
void ScreenEnd(ScreenHandle handle);
// Called once per frame by Engine::RunFrame.
void ScreenPresent(ScreenHandle handle);
// The frame buffer; called by the Engine to give Draw2D its render target.
Rgb565* ScreenGetBuffer(ScreenHandle handle);
// A darkened band under the overlay for the next frame; offered to applications.
void ScreenShadeOverlayBand(ScreenHandle handle, int32_t top, int32_t rows);
// Overlay text for the next frame; offered to applications.
void ScreenPutText(ScreenHandle handle, const char* text, int32_t x, int32_t y);
// Overlay text colour; offered to applications.
void ScreenSetTextRGB(ScreenHandle handle, uint8_t red, uint8_t green, uint8_t blue);
// The last presented picture (Screen::GetPicture); read by tools and tests.
const uint32_t* ScreenGetPicture(ScreenHandle handle);

// Wraps a backend's screen in a handle (used by the backends' ScreenCreate).
ScreenHandle ScreenWrap(Screen* screen);
