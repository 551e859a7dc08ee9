// The status line and the messages drawn over the view.
#pragma once

#include <cstdint>

#include "game/game_state.h"

// Play time as shown: whole fifty-frame seconds, rounded up.
inline int32_t ShownTime() { return (timeLeft + 49) / 50; }

// "time:%2d height:%4d score:%6d" across view rows 82-87.
void DrawStatusLine();
// The single fields of the status line, redrawn in place.
void DrawTimeField();
void DrawHeightField();
void DrawScoreField();
// " PAUSE " over the middle of the cave.
void DrawPauseText();
// " GAME OVER " and "PRESS START" over the middle of the cave.
void DrawGameOverText();
