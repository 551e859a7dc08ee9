// The games of a run, told from the game's mode.
#include "replay/game_watch.h"

#include "game/game_state.h"

void GameWatch::FrameRan(int32_t frame)
{
    // A game starts in a frame that leaves the play initialisation pending; it
    // ends in the first later frame that leaves the title (game over was left)
    // or its initialisation pending (abandoned in flight or paused).
    if (!inFlight) {
        if (gameMode == MODE_PLAY_INIT) {
            inFlight = true;
            startFrame = frame;
        }
        return;
    }
    if (gameMode == MODE_TITLE_INIT || gameMode == MODE_TITLE) {
        inFlight = false;
        games.push_back({{startFrame, frame, score, climbHeight}, gameMode == MODE_TITLE});
    }
}
