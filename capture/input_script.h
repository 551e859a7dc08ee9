// Input scripts: the key events a replay applies, frame by frame, and the
// names of their keys both ways.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One line of a script: before the frame runs, a key goes down or up.
struct ScriptEvent {
    int32_t frame;
    bool down;
    uint32_t virtualKey;

    friend bool operator==(const ScriptEvent&, const ScriptEvent&) = default;
};

// The first bad line of a script: its number (from 1) and what is wrong with it.
struct ScriptError {
    int32_t line = 0;
    std::string message;
};

// The virtual-key code of a script key name ("left", "escape", "numpad7", "q"),
// or -1 when the name is not one of them.
int32_t VirtualKeyFromName(std::string_view name);

// The script name of a virtual-key code, or "" when the code has none.
std::string ScriptKeyName(uint32_t virtualKey);

// Parses script text (lines "<frame> <down|up> <key>", blank lines and lines
// starting with '#' ignored, frames never decreasing). On the first bad line it
// returns false, fills error and leaves events with the lines before it.
bool ParseInputScript(std::string_view text, std::vector<ScriptEvent>& events, ScriptError& error);

// Reads a script file whole (at most 256 MiB). On failure error holds
// "FILE: problem".
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

// Reads and parses a script file. On failure error holds "FILE:LINE: problem",
// or "FILE: problem" when the file cannot be read.
bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);
