// The video drivers SDL may try, from the displays the environment names.
#include "app/sdl/sdl_display.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

const char* Variable(const char* name)
{
    const char* value = SDL_getenv(name);
    return value && *value ? value : nullptr;
}

// The Wayland library finds a display by WAYLAND_SOCKET, an absolute
// WAYLAND_DISPLAY, or a WAYLAND_DISPLAY under XDG_RUNTIME_DIR; asked without
// one of these it complains on standard error and fails.
bool WaylandIsReachable()
{
    const char* display = Variable("WAYLAND_DISPLAY");
    return Variable("WAYLAND_SOCKET") || (display && (display[0] == '/' || Variable("XDG_RUNTIME_DIR")));
}

// SDL's X11 driver opens the X input method for text input, and the X library
// then reads the locale's whole compose table: about half of the work from the
// program's start to its first picture. The game reads keys, never text (text
// input is stopped as soon as the window exists), so the table is left empty
// unless the user names one.
void LeaveOutComposeTable()
{
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
}

}  // namespace

bool SdlChooseVideoDrivers()
{
    LeaveOutComposeTable();
    if (SDL_getenv("SDL_VIDEODRIVER")) {
        return true;
    }
    // SDL's own order. Without a display SDL would go on to drivers that show
    // nothing, and a game nobody can see should fail instead.
    std::string drivers;
    if (Variable("DISPLAY")) {
        drivers = "x11";
    }
    if (WaylandIsReachable()) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
    }
    if (drivers.empty()) {
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

void SdlSayNoDisplay()
{
    if (const char* display = Variable("DISPLAY")) {
        std::fprintf(stderr, "drelk: cannot open a window: display %s cannot be reached\n", display);
    } else if (const char* wayland = Variable("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "drelk: cannot open a window: Wayland display %s cannot be reached\n", wayland);
    } else {
        std::fputs("drelk: cannot open a window: no display (DISPLAY is not set)\n", stderr);
    }
}
