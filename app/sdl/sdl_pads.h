// Game controllers on SDL: plugged in, read and unplugged through SDL's events.
#pragma once

#include <SDL.h>

#include "app/pad_keys.h"

// Takes an event of SDL's game-controller subsystem (none come unless it is
// initialised; its mapping database names the buttons of known pads): opens a
// controller when it is plugged in, reads it into keys on each of its button
// and stick events, and removes it when it is unplugged. Returns false for any
// other event. Controllers still open at the end are closed by SDL_Quit.
bool SdlTakePadEvent(const SDL_Event& event, PadKeys& keys);
