// The body of a run submission: {"name": "...", "run": "...", "score": N},
// the claimed score optional.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Submission {
    std::string name;  // a valid player name
    std::string run;   // the run as the client sent it, not yet decoded
    bool hasClaim = false;
    int64_t claimedScore = 0;
};

// Reads a submission body. False with error (one line, for the client) when it
// is not a JSON object with a valid name, a run string and, when present, a
// whole-number score; other members are ignored.
bool ParseSubmission(std::string_view body, Submission& submission, std::string& error);
