// The platform-neutral part of Screen and the handle functions.
#include "engine/platform/screen.h"

#include <cstddef>

struct ScreenRecord {
    Screen* screen;
};

Screen::Screen(int32_t width, int32_t height)
    : width(width), height(height), frameBuffer(new Rgb565[static_cast<size_t>(width) * height]())
{
}

Screen::~Screen()
{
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
    Show();
    ClearOverlay();
}

ScreenHandle ScreenWrap(Screen* screen)
{
    return new ScreenRecord{screen};
}

void ScreenDestroy(ScreenHandle handle)
{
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
