// The body of a run submission.
#include "server/submission.h"

#include <nlohmann/json.hpp>

#include "capture/run.h"

// Checks the body member by member and stops at the first problem, so the client hears of one
// fault at a time. Members are copied as they pass, which means submission may be partly filled
// when the result is false.
bool ParseSubmission(std::string_view body, Submission& submission, std::string& error)
{
    // Parsing without exceptions: a malformed body is discarded, not thrown.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the body is not a JSON object";
        return false;
    }
    auto name = json.find("name");
    if (name == json.end() || !name->is_string()) {
        error = "\"name\" is missing or not a string";
        return false;
    }
    auto run = json.find("run");
    if (run == json.end() || !run->is_string()) {
        error = "\"run\" is missing or not a string";
        return false;
    }
    submission.name = name->get<std::string>();
    if (!IsValidPlayerName(submission.name)) {
        error = "a name is 1 to 16 printable characters";
        return false;
    }
    submission.run = run->get<std::string>();
    auto score = json.find("score");
    // Presence alone makes a claim, so "score": null is refused and not taken as absent.
    submission.hasClaim = score != json.end();
    if (submission.hasClaim) {
        if (!score->is_number_integer()) {
            error = "\"score\" is not a whole number";
            return false;
        }
        // A value above INT64_MAX is held at that limit; converted directly it could turn negative
        // and pass as a low claim.
        if (score->is_number_unsigned() && score->get<uint64_t>() > INT64_MAX) {
            submission.claimedScore = INT64_MAX;
        } else {
            submission.claimedScore = score->get<int64_t>();
        }
    }
    return true;
}
