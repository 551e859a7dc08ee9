// A run as programs keep and hand it on: the key events from program start,
// after header lines ("#! key: value") that say who made it, when, from which
// best score the game started, and which of its games it is kept for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "capture/input_script.h"

// The game a run is kept for: its first frame (the frame after which the game
// is starting), the frame after which the title came back (game over left, or
// the game abandoned), and the score and height after that frame.
struct RunGame {
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    int32_t score = 0;
    int32_t height = 0;

    friend bool operator==(const RunGame&, const RunGame&) = default;
};

struct RunHeader {
    bool present = false;  // the run has a "#! drelk-run: 1" line
    std::string program;   // "drelk 1.0.0"; "" when absent
    std::string date;      // UTC, "2026-12-16T19:36:39Z"; "" when absent
    std::string player;    // a valid player name, or "" when absent
    bool hasStartBest = false;
    int32_t startBestScore = 0;   // highScore before frame 0
    int32_t startBestHeight = 0;  // highScoreHeight before frame 0
    bool hasGame = false;
    RunGame game;

    friend bool operator==(const RunHeader&, const RunHeader&) = default;
};

struct RecordedRun {
    RunHeader header;
    std::vector<ScriptEvent> events;
};

// The version of the header lines this program reads and writes.
constexpr int32_t RUN_HEADER_VERSION = 1;

// Parses a script with or without header lines. Header lines count only
// before the first event; later "#!" lines are comments. Unknown keys are
// ignored; a key given twice, a known key with a bad value, a header without
// "drelk-run" or of another version is an error on that line.
bool ParseRun(std::string_view text, RecordedRun& run, ScriptError& error);

// Reads and parses a run file; error as LoadInputScript gives it.
bool LoadRun(const std::string& path, RecordedRun& run, std::string& error);

// The header lines (none when the header is not present), then one line per
// event. ParseRun of the result gives the same run back.
std::string FormatRun(const RecordedRun& run);

// 1 to 16 characters of valid UTF-8, none of them a control character.
bool IsValidPlayerName(std::string_view name);
