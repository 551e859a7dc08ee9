// A run played headless from program start, without pictures, as fast as the
// game step allows: what its games scored, and whether a kept run's header
// tells the truth about the game it is kept for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "capture/run.h"
#include "replay/game_watch.h"

struct RunPlayback {
    int32_t framesRun = 0;
    bool quit = false;  // the game's quit key ended the run
    std::vector<GameResult> games;
};

// Plays frames 0 to frames - 1 from the header's starting best (0 and 0
// without one), stopping early after the frame that asks to quit.
RunPlayback PlayRun(const RecordedRun& run, int32_t frames);

// The frames a run lasts: through its last event.
int32_t FramesThroughLastEvent(const RecordedRun& run);

// True when the run's header names a game and the replay, through that game's
// end frame, ends exactly that game with exactly its score and height. A run
// whose game ends after maxFrames is not verified. Otherwise why says what
// differs, in one line.
bool VerifyRun(const RecordedRun& run, int32_t maxFrames, std::string& why);
