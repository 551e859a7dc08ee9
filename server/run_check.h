// What the server checks of a submitted run before it ranks it: the run is
// replayed from program start, headless, and its last finished game is the
// one that counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "capture/run.h"

enum class RunRefusal {
    None,            // the run replays to a finished game
    Malformed,       // the text is not a run
    TooLong,         // it lasts more frames than the server replays
    NoFinishedGame,  // no game ends within it
    FalseHeader,     // its header names a game the replay does not play
    TooSlow,         // its replay ran past the time a worker may spend on it
    Failed,          // the worker that replayed it failed
    Busy,            // no worker was free in time
};

struct RunCheck {
    RunRefusal refusal = RunRefusal::None;
    std::string why;  // one line for the client when refused
    RunGame game;     // the last finished game when accepted
};

// A refusal, with why for the client.
RunCheck RefusedRun(RunRefusal refusal, std::string why);

// Replays runText (a run with or without header lines) in this process, up to
// maxFrames frames. The game's state is global: one check at a time per
// process.
RunCheck CheckRun(std::string_view runText, int32_t maxFrames);
