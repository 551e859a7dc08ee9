// Whether the window system has a manager that makes windows fullscreen.
#pragma once

#include <SDL.h>

// False on an X server without a window manager, where a fullscreen request
// would go unanswered; true otherwise (other window systems always have one).
// Called by the window mode when it goes fullscreen.
bool SdlWindowManagerDoesFullscreen(SDL_Window* window);
