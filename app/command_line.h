// The game's command line: --help, --version, --record FILE, --name NAME,
// --watch RUN [--at N], --server URL and --scores.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    enum class Action {
        Play,     // run the game (recording when recordPath is not empty)
        Help,     // print the usage
        Version,  // print the version
        Scores,   // print the hall of fame
        Refuse,   // a bad argument: error says which, exit status 2
    };
    Action action = Action::Play;
    std::string recordPath;
    std::string watchPath;  // a run to open in the theatre, or ""
    int32_t watchFrame = -1;  // --at: the frame it opens paused at, or -1
    std::string playerName;  // --name: a valid player name to keep, or ""
    std::string serverUrl;   // --server: the score server's base URL, or ""
    std::string error;
};

// Reads the arguments after the program name. No arguments: Play, exactly the
// game without any option.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string_view GameUsage();
