// What the score server is sent for a game, and the one line the player reads
// of its answer.
#pragma once

#include <string>

#include "app/score/score_post.h"

// The body of POST /api/runs: {"name": name, "run": runCode}.
std::string SubmissionJson(const std::string& name, const std::string& runCode);

// The line for the server's answer: "drelk: rank R at SERVER: score S, height H"
// for a run it ranked (201 with those numbers), the failure line with the
// server's error otherwise.
std::string AnswerLine(const std::string& server, const ScoreAnswer& answer);

// The line for a game the server did not rank: why is the server's or the
// network's reason, shown on one line whatever it holds.
std::string FailureLine(const std::string& why);
