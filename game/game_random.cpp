// The game's random generator.
#include "game/game_random.h"

#include "game/game_state.h"

int32_t GameRandom()
{
    gameRandomState = gameRandomState * 214013u + 2531011u;  // modulo 2^32
    return static_cast<int32_t>((gameRandomState >> 16) & 0x7FFF);
}
