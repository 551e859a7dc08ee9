// Watches the game's mode after every frame and notes each game played: the
// frame after which it was starting, the frame after which the title came
// back, and its score and height then.
#pragma once

#include <cstdint>
#include <vector>

#include "capture/run.h"

struct GameResult {
    RunGame game;
    bool abandoned = false;  // the title came back by the abandon keys, not from game over
};

class GameWatch {
public:
    // Frame frame has run; reads the game's state.
    void FrameRan(int32_t frame);
    // The games that have ended, in order.
    const std::vector<GameResult>& Games() const { return games; }
    // A game has started and not ended yet.
    bool GameInFlight() const { return inFlight; }

private:
    std::vector<GameResult> games;
    bool inFlight = false;
    int32_t startFrame = 0;
};
