// The system's clipboard, for text the player copies out of the game (a run's
// code): one definition per platform (app/sdl, app/win32).
#pragma once

#include <string>

// Puts the text on the clipboard; false, with a one-line reason, when it
// cannot.
bool PutOnClipboard(const std::string& text, std::string& error);
