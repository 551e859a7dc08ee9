// The game's icon on its SDL window, from the BMP compiled into the program.
#include "app/sdl/sdl_window_icon.h"

#include <SDL.h>

// Generated from packaging/icons/drelk-window.bmp (app/CMakeLists.txt).
extern const unsigned char DrelkWindowIconBmp[];
extern const unsigned long DrelkWindowIconBmpSize;

void SetSdlWindowIcon(SDL_Window* window)
{
    SDL_RWops* bytes = SDL_RWFromConstMem(DrelkWindowIconBmp, static_cast<int>(DrelkWindowIconBmpSize));
    SDL_Surface* icon = bytes ? SDL_LoadBMP_RW(bytes, 1) : nullptr;
    // An icon is a nicety: a window without it works the same.
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}
