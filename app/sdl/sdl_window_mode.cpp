// Fullscreen toggles, display density and the frame's place for the SDL window.
#include "app/sdl/sdl_window_mode.h"

#include <cmath>

#include "app/sdl/sdl_window_manager.h"
#include "app/shell.h"
#include "engine/platform/picture_scale.h"

namespace {

int32_t FactorOfDisplay(int display)
{
    float dotsPerInch = 0;
    // SDL may have no density for a display. The 0 set here then goes to WindowFactorForDensity in
    // its place.
    if (SDL_GetDisplayDPI(display, nullptr, &dotsPerInch, nullptr) != 0) {
        dotsPerInch = 0;
    }
    // Starts at the picture's own size, which stands in for the usable area when SDL cannot tell
    // it.
    SDL_Rect area{0, 0, ScreenWidth, ScreenHeight};
    SDL_GetDisplayUsableBounds(display, &area);
    // Rounding to the nearest comes first: 191.9 dots per inch counts as 192, two times 96, where
    // cutting it to 191 would give only 1.
    return WindowFactorForDensity(static_cast<int32_t>(std::lround(dotsPerInch)), ScreenWidth, ScreenHeight,
                                  area.w, area.h);
}

}  // namespace

int32_t SdlWindowFactorAt(int x, int y)
{
    const SDL_Point point{x, y};
    const int display = SDL_GetPointDisplayIndex(&point);
    // A negative index is SDL's error result; the first display is used then.
    return FactorOfDisplay(display < 0 ? 0 : display);
}

SdlWindowMode::SdlWindowMode(SDL_Window* window) : window(window)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Taken from the client's real size, not from the display again, so that it matches the window
    // as it was opened.
    factor = PlacePicture(ScreenWidth, ScreenHeight, width, height).factor;
}

bool SdlWindowMode::Take(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TakeKey(event.key);
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SHOWN) {
            PlaceFrame();
        } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            FollowDisplay(event.window.data1);
        }
        return false;
    default:
        return false;
    }
}

bool SdlWindowMode::TakeKey(const SDL_KeyboardEvent& key)
{
    const bool down = key.type == SDL_KEYDOWN;
    if (key.keysym.sym == SDLK_F11) {
        // Only the first down toggles, or a held key would flip the mode with each repeat.
        if (down && !key.repeat) {
            ToggleFullscreen();
        }
        return true;
    }
    if (key.keysym.sym != SDLK_RETURN && key.keysym.sym != SDLK_KP_ENTER) {
        return false;
    }
    const size_t which = key.keysym.sym == SDLK_RETURN ? 0 : 1;
    if (down && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) {
            ToggleFullscreen();
        }
        // Alt may be let go before Enter, so the release is recognised by this bit and not by the
        // modifier.
        enterHeld.set(which);
        return true;
    }
    // An Enter pressed and released without Alt has no bit set, and both its events go on to the
    // game.
    if (!down && enterHeld.test(which)) {
        enterHeld.reset(which);
        return true;
    }
    return false;
}

void SdlWindowMode::ToggleFullscreen()
{
    if (fullscreen) {
        // Leaving undoes the way fullscreen was entered, as noted at that time; the window manager
        // is not asked again.
        if (byWindowManager) {
            SDL_SetWindowFullscreen(window, 0);
        } else {
            SDL_SetWindowSize(window, windowed.w, windowed.h);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
        }
        fullscreen = false;
        return;
    }
    byWindowManager = SdlWindowManagerDoesFullscreen(window);
    // When SDL refuses, fullscreen stays false and the next toggle tries to enter again.
    if (byWindowManager) {
        // The desktop's own resolution: no mode change.
        fullscreen = SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        return;
    }
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        return;
    }
    // Must be read before the window is moved and enlarged, since leaving fullscreen restores
    // exactly these values.
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.w, &windowed.h);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    fullscreen = true;
}

void SdlWindowMode::FollowDisplay(int display)
{
    const int32_t newFactor = FactorOfDisplay(display);
    // In fullscreen the client has the display's size, not one that follows from the factor, so it
    // is not rescaled.
    if (newFactor == factor || fullscreen) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Multiplying before dividing keeps the whole-number result right: 1280 going from factor 2 to
    // 3 gives 1280 * 3 / 2 = 1920, while 3 / 2 alone would be cut to 1.
    SDL_SetWindowSize(window, width * newFactor / factor, height * newFactor / factor);
    factor = newFactor;
}

void SdlWindowMode::PlaceFrame()
{
    if (framePlaced) {
        return;
    }
    // Set even when no frame is found below, so a later show never shifts the window again.
    framePlaced = true;
    int top = 0;
    int left = 0;
    int x = 0;
    int y = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0 && (top > 0 || left > 0)) {
        SDL_GetWindowPosition(window, &x, &y);
        // SDL's position is the client's. With the client at (400, 300) and a frame 4 wide at the
        // left and 30 high at the top, it moves to (404, 330), which puts the frame's corner at
        // (400, 300).
        SDL_SetWindowPosition(window, x + left, y + top);
    }
}
