// What the replay tool says of a script, the tests' oracle for the server:
// the last game in its frame trace that ended, by the run header's
// definition (from a frame with mode=2 to the next with mode=0 or mode=1).
#pragma once

#include <string>

#include "capture/run.h"

// False when the tool fails or the trace has no finished game.
bool LastFinishedGameByTrace(const std::string& scriptPath, RunGame& game);

// The whole text of a file ("" when it cannot be read).
std::string ReadText(const std::string& path);
