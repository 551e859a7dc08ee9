// The program from its command line to its exit status, on any platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/shell.h"

// Plays the game in the platform's shell with the observer; returns the exit code.
using PlayFunction = std::function<int(RunObserver& observer)>;

// --help and --version say their text and return 0 (1 when it cannot be
// written to standard output); a bad argument, or a recording file that
// cannot be written, says why in one line and returns 2.
// Otherwise plays and returns the game's exit code; after a game that ended
// with 0, writes the recording first (1 when that fails).
int RunProgram(const std::vector<std::string>& args, const PlayFunction& play);
