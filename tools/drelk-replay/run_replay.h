// A replay as the tool runs it: frames from an event source, with the trace
// and the invariant checks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "replay/replay_session.h"
#include "tools/drelk-replay/event_source.h"

// How a replay ended.
struct ReplayOutcome {
    int32_t framesRun = 0;
    bool quit = false;             // the game's quit key ended it early
    int32_t highestClimb = 0;      // the greatest climbHeight after any frame
    std::string violation;         // with checking on: the first broken invariant
    bool traceWriteFailed = false;
};

// Runs up to frames frames, frame 0 first, each with the source's events. After
// each frame it writes the trace line to trace (when not null) and, with check,
// verifies the game's invariants, stopping at the first violation. A frame in
// which the game asked to quit is the last one; its trace line is written.
ReplayOutcome RunReplay(ReplaySession& session, EventSource& source, int32_t frames,
                        std::FILE* trace, bool check);
