// What the SDL shell needs from the SDL backend beyond the engine's own
// platform functions: the quit request's event type and the overlay font.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

// The event type that PostQuit pushes; its user.code is the exit code. Read by
// the shell's event source. SDL must be initialised.
uint32_t SdlQuitRequestEvent();

// The system's default sans-serif font at the size of the overlay text, or null
// when none can be found or opened (the overlay then draws no text). Called by
// the shell before it builds the engine; the font goes to the screen through
// the WindowDesc.
TTF_Font* SdlOpenOverlayFont();
// Closes a font from SdlOpenOverlayFont (null is fine). Called by the shell
// after the engine is gone.
void SdlCloseOverlayFont(TTF_Font* font);
