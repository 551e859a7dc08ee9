// The pause rule for a lost focus.
#include "game/focus_pause.h"

#include "game/game_state.h"

bool PausesOnFocusLoss()
{
    return gameMode == MODE_PLAY_INIT || (gameMode == MODE_PLAY && crashCode == 0);
}
