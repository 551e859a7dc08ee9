// GameRandom: the game's one random generator, a 32-bit linear congruential
// generator whose state (gameRandomState) starts at 1 and is never reseeded,
// so the same key events always give the same game.
#pragma once

#include <cstdint>

// Advances gameRandomState and returns a value 0 to 32767.
int32_t GameRandom();
