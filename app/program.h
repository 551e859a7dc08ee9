// The program from its command line to its exit status, on any platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "capture/run.h"

// The run the player asked to watch (--watch FILE, --at N), read before the
// window opens.
struct WatchRequest {
    RecordedRun run;
    int32_t atFrame = -1;  // paused at this frame, or playing from the start
};

// Plays the game in the platform's shell with the observer, first opening the
// run to watch when there is one; returns the exit code.
using PlayFunction = std::function<int(RunObserver& observer, const WatchRequest* watch)>;

// --help and --version say their text and return 0 (1 when it cannot be
// written to standard output); a bad argument, a recording file that cannot
// be written or a file to watch that is not a run, says why in one line and
// returns 2.
// Otherwise plays and returns the game's exit code; after a game that ended
// with 0, writes the recording first (1 when that fails).
int RunProgram(const std::vector<std::string>& args, const PlayFunction& play);
