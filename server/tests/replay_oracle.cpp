// What the replay tool says of a script.
#include "server/tests/replay_oracle.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

bool LastFinishedGameByTrace(const std::string& scriptPath, RunGame& game)
{
    std::string command = std::string(DRELK_REPLAY) + " --input '" + scriptPath + "' --trace -";
    std::FILE* trace = popen(command.c_str(), "r");
    if (!trace) {
        return false;
    }
    const std::regex fields(R"(^frame=(\d+) mode=(\d+) .* score=(-?\d+) .* height=(-?\d+) )");
    bool inGame = false;
    bool found = false;
    RunGame current;
    char line[1024];
    while (std::fgets(line, sizeof line, trace)) {
        std::cmatch match;
        if (!std::regex_search(line, match, fields)) {
            continue;
        }
        int frame = std::stoi(match[1].str());
        int mode = std::stoi(match[2].str());
        if (!inGame && mode == 2) {
            inGame = true;
            current.startFrame = frame;
        } else if (inGame && (mode == 0 || mode == 1)) {
            inGame = false;
            current.endFrame = frame;
            current.score = std::stoi(match[3].str());
            current.height = std::stoi(match[4].str());
            game = current;
            found = true;
        }
    }
    return pclose(trace) == 0 && found;
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
