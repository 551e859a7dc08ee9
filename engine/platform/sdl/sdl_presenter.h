// The two ways the SDL screen puts the picture into its window: a streaming
// texture scaled by an accelerated renderer, or the whole-number scaler writing
// into the window's surface.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

// Shows a bottom-up width x height picture in the window, placed by
// PlacePicture, with black around it.
class SdlPresenter {
public:
    virtual ~SdlPresenter() = default;
    virtual void Present(const uint32_t* picture, int32_t width, int32_t height) = 0;
};

// The presenter for the window: the accelerated renderer on a machine with a
// graphics device, the window surface without one (a software OpenGL renderer
// costs several times the memory and threads of the whole game). SDL's
// SDL_FRAMEBUFFER_ACCELERATION variable, when set, decides instead ("0" for the
// surface, anything else for a renderer). Either falls back to the other when
// it cannot be made; null when neither can.
std::unique_ptr<SdlPresenter> SdlMakePresenter(SDL_Window* window, int32_t width, int32_t height);
