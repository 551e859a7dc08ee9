// The clipboard through SDL (X11's selection, owned by the window).
#include "app/clipboard.h"

#include <SDL.h>

bool PutOnClipboard(const std::string& text, std::string& error)
{
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}
