// Where a program's run comes from: what the player names on the command line
// (or pastes) is a script file, a run code, or a link that holds one. Every
// program that opens runs goes through here.
#pragma once

#include <string>
#include <string_view>

#include "capture/run.h"

// The run of a file, a code or a link. A name that is not an existing file
// and does not look like a code is treated as a missing file. On failure
// error holds one line: "FILE:LINE: problem", "FILE: problem" or
// "run code: problem".
// Text meant as a run code rather than a script: a link with "#run=", or a
// version number, a dot and base64url characters (blanks around it aside).
bool LooksLikeRunCode(std::string_view text);

bool LoadRunFrom(std::string_view fileCodeOrLink, RecordedRun& run, std::string& error);
