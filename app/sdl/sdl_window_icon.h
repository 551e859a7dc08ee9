// The game's icon on its SDL window.
#pragma once

struct SDL_Window;

// Shows the game's icon (a picture compiled into the program) for the window,
// where the window manager shows window icons. Called once, after the window
// is created; without it the window keeps the window manager's default.
void SetSdlWindowIcon(SDL_Window* window);
