// The end of a tool's standard output: text that never arrived is an error.
#pragma once

#include <string>

// Flushes and closes standard output. False when anything written to it was
// lost (a full disk, a closed descriptor), with reason saying why in a few
// words. Called once, by a tool that wrote to standard output, at its end.
bool CloseStandardOutput(std::string& reason);
