// The window manager check through Xlib. Kept apart from the engine's headers:
// Xlib's own names (Screen among them) would clash with them.
#include "app/sdl/sdl_window_manager.h"

#include <SDL_syswm.h>

bool SdlWindowManagerDoesFullscreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    // A manager that follows the desktop conventions names its check window on
    // the root window.
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &remaining, &data);
    const bool found = status == Success && data && count == 1;
    if (data) {
        XFree(data);
    }
    return found;
}
