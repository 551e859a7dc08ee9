// The replay tool's command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ReplayOptions {
    int32_t frames = -1;  // -1 when not given: the script decides
    std::string inputPath;  // a script file, a run code or a link holding one
    std::string runCodeSource;  // --run-code: the run whose code to print
    bool randomInput = false;
    bool climbInput = false;
    uint64_t randomSeed = 0;  // the seed of --random-input or --climb-input
    std::string tracePath;  // "-" is standard output; empty writes no trace
    std::string pngPath;
    bool timedemo = false;
    bool check = false;
    bool verify = false;  // prove the --input run's game instead of replaying it
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name. On a bad or contradictory
// argument it returns false with a one-line message in error.
bool ParseReplayOptions(const std::vector<std::string_view>& args, ReplayOptions& options,
                        std::string& error);

// The text --help prints.
std::string_view ReplayUsage();
