// One replay: the real GameApp on the real Engine frame step, headless.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/rgb565.h"
#include "tools/drelk-replay/event_source.h"

class GameApp;

// The game from program start: its state restarted, the headless clock and
// quit request reset, a GameApp constructed, initialised and launched. One
// session at a time: the game's state and the headless platform are global.
class ReplaySession {
public:
    ReplaySession();
    ~ReplaySession();

    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Applies the events in order (KeyToSlot, then Input::KeyDown or KeyUp),
    // moves the clock on by one frame period and runs one frame step.
    void RunFrame(const std::vector<ScriptEvent>& events);
    // The game asked to quit (its quit key) in a frame that has run.
    bool QuitRequested() const;
    const Rgb565* FrameBuffer() const;
    int32_t Width() const;
    int32_t Height() const;

private:
    GameApp* app;
};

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
