// Screen: the presentation target that owns the frame buffer, and the handle
// functions through which the Engine reaches it.
#pragma once

#include <cstdint>

#include "engine/platform/window_desc.h"
#include "engine/render/rgb565.h"

// The part of a screen that is the same on every platform: the frame buffer
// (width x height Rgb565 pixels, row-major, top row first, no row gaps, black
// after construction) and the overlay's readiness. A backend (memory, SDL, GDI)
// derives from it and presents the buffer its own way.
class Screen {
public:
    Screen(int32_t width, int32_t height);
    virtual ~Screen();

    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Prepares the overlay once; later calls change nothing.
    void Begin();
    // Does nothing: the overlay stays prepared.
    void End();
    // Shows the frame buffer; does nothing before the first Begin.
    void Present();
    Rgb565* GetBuffer() { return frameBuffer; }

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }

protected:
    // Clears the text overlay (Begin, and after every presented frame).
    virtual void ClearOverlay() = 0;
    // Shows the current frame buffer and the overlay over it.
    virtual void Show() = 0;

    int32_t width;
    int32_t height;
    Rgb565* frameBuffer;
    uint8_t overlayReady = 0;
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

// Wraps a backend's screen in a handle (used by the backends' ScreenCreate).
ScreenHandle ScreenWrap(Screen* screen);
