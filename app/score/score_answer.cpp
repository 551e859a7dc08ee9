// The score server's request body and the line of its answer.
#include "app/score/score_answer.h"

#include <nlohmann/json.hpp>

#include "tools/tool_support/shown_argument.h"

namespace {

constexpr int CREATED = 201;
// A reason longer than this is cut: the server's text is not the player's to scroll.
constexpr size_t REASON_LIMIT = 200;

// The member as a whole number, or false when the answer has none.
bool Number(const nlohmann::json& body, const char* name, int64_t& value)
{
    const auto member = body.find(name);
    if (member == body.end() || !member->is_number_integer()) {
        return false;
    }
    value = member->get<int64_t>();
    return true;
}

// The server's reason for a refusal, or "" when the body gives none.
std::string ServerError(const nlohmann::json& body)
{
    if (!body.is_object()) {
        return "";
    }
    const auto said = body.find("error");
    return said != body.end() && said->is_string() ? said->get<std::string>() : "";
}

}  // namespace

std::string SubmissionJson(const std::string& name, const std::string& runCode)
{
    return nlohmann::json{{"name", name}, {"run", runCode}}.dump();
}

std::string FailureLine(const std::string& why)
{
    std::string shown = ShownArgument(why);
    if (shown.size() > REASON_LIMIT) {
        shown = shown.substr(0, REASON_LIMIT) + "...";
    }
    return "drelk: the score server did not rank the game: " + shown;
}

std::string AnswerLine(const std::string& server, const ScoreAnswer& answer)
{
    // Without exceptions: a body that is not JSON parses as a discarded value.
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status != CREATED) {
        const std::string error = ServerError(body);
        return FailureLine(error.empty() ? "the server answered with HTTP status " + std::to_string(answer.status)
                                         : error);
    }
    int64_t rank = 0;
    int64_t score = 0;
    int64_t height = 0;
    if (!body.is_object() || !Number(body, "rank", rank) || !Number(body, "score", score) ||
        !Number(body, "height", height)) {
        return FailureLine("the server's answer has no rank, score and height");
    }
    return "drelk: rank " + std::to_string(rank) + " at " + server + ": score " + std::to_string(score) +
           ", height " + std::to_string(height);
}
