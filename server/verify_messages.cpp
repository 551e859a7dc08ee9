// What the server and its verifying workers say over the worker's pipes.
#include "server/verify_messages.h"

#include <cstdio>

// Packs a run into a length-prefixed request and a check's result into a one-line answer, and
// reads that line back. The length lets the run itself hold newlines, while an answer ends at its
// first one. The formatter's five numbers and the parser's must keep the same order.
std::string FormatVerifyRequest(std::string_view runText)
{
    return std::to_string(runText.size()) + "\n" + std::string(runText);
}

std::string FormatVerifyAnswer(const RunCheck& check)
{
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%d %d %d %d %d ", static_cast<int>(check.refusal),
                  check.game.startFrame, check.game.endFrame, check.game.score, check.game.height);
    std::string why = check.why;
    // A line break inside the reason would end the answer early.
    for (char& c : why) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return numbers + why + "\n";
}

bool ParseVerifyAnswer(std::string_view line, RunCheck& check)
{
    std::string text(line);
    int refusal = 0;
    int consumed = 0;
    // %n is not counted among the five; for "0 10 200 35 4 why" it stores 14, where the reason
    // starts.
    if (std::sscanf(text.c_str(), "%d %d %d %d %d %n", &refusal, &check.game.startFrame,
                    &check.game.endFrame, &check.game.score, &check.game.height, &consumed) != 5 ||
        refusal < static_cast<int>(RunRefusal::None) || refusal > static_cast<int>(RunRefusal::Busy)) {
        return false;
    }
    check.refusal = static_cast<RunRefusal>(refusal);
    check.why = text.substr(static_cast<size_t>(consumed));
    return true;
}
