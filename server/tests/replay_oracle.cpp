// What the replay tool says of a script.
#include "server/tests/replay_oracle.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Runs the replay tool on the script and follows its trace line by line through a pipe. A game
// opens at mode 2 and closes at the next mode 0 or 1; other modes leave it open. Each finished
// game overwrites the one before, so the last remains, and a game still open when the trace ends
// is dropped.
bool LastFinishedGameByTrace(const std::string& scriptPath, RunGame& game)
{
    std::string command = std::string(DRELK_REPLAY) + " --input '" + scriptPath + "' --trace -";
    std::FILE* trace = popen(command.c_str(), "r");
    if (!trace) {
        return false;
    }
    bool inGame = false;
    bool found = false;
    RunGame current;
    char line[1024];
    while (std::fgets(line, sizeof line, trace)) {
        // The trace's first fields: frame, mode, ctl, score, shown, height.
        int frame = 0;
        int mode = 0;
        int score = 0;
        int height = 0;
        // The starred fields are skipped and not counted, so a full match gives 4.
        if (std::sscanf(line, "frame=%d mode=%d ctl=%*s score=%d shown=%*d height=%d", &frame, &mode,
                        &score, &height) != 4) {
            continue;
        }
        if (!inGame && mode == 2) {
            inGame = true;
            current.startFrame = frame;
        } else if (inGame && (mode == 0 || mode == 1)) {
            inGame = false;
            current.endFrame = frame;
            current.score = score;
            current.height = height;
            game = current;
            found = true;
        }
    }
    // The tool's exit status counts too: game may be filled although the result is false.
    return pclose(trace) == 0 && found;
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
