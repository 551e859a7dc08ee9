// POST /api/runs: a run is replayed, and ranked only when its last finished
// game is what the replay gives.
#include "server/api_routes.h"

#include <nlohmann/json.hpp>

#include "server/same_origin.h"
#include "server/submission.h"

namespace {

// Takes a submission through its checks from cheap to costly: origin, rate limit, body, replay,
// claimed score, then the store. The first check that fails answers the request and ends it. A
// refusal from the verifier gets its status here, where a run that was understood but cannot be
// ranked falls to 422.
int RefusalStatus(RunRefusal refusal)
{
    switch (refusal) {
    case RunRefusal::Malformed:
        return 400;
    case RunRefusal::TooLong:
        return 413;
    case RunRefusal::Busy:
        return 503;
    case RunRefusal::Failed:
        return 500;
    default:
        return 422;
    }
}

}  // namespace

void SubmitRun(ApiContext& context, const httplib::Request& request, httplib::Response& response)
{
    if (!IsSameOriginWrite(request.get_header_value("Origin"), request.get_header_value("Host"))) {
        AnswerError(response, 403, "runs are submitted from this server's own page");
        return;
    }
    // Counted before the body is parsed, so malformed submissions use up the address's allowance
    // too.
    if (!context.submissions.Allow(ClientAddress(context, request), RateLimiter::Clock::now())) {
        response.set_header("Retry-After", "60");
        AnswerError(response, 429, "too many submissions from this address: try again in a minute");
        return;
    }
    Submission submission;
    std::string error;
    if (!ParseSubmission(request.body, submission, error)) {
        AnswerError(response, 400, error);
        return;
    }
    RunCheck check = context.verifier.Check(submission.run);
    if (check.refusal != RunRefusal::None) {
        AnswerError(response, RefusalStatus(check.refusal), check.why);
        return;
    }
    // A claim may be lower than the replay: with a replayed 120, claims of 100 and 120 pass and
    // 121 is refused.
    if (submission.hasClaim && submission.claimedScore > check.game.score) {
        AnswerError(response, 422,
                    "the run's replay scores " + std::to_string(check.game.score) + ", not " +
                        std::to_string(submission.claimedScore));
        return;
    }
    // Score and height come from the replay, not from the client's claim.
    NewEntry entry{submission.name, check.game.score, check.game.height, submission.run};
    int64_t id = 0;
    int64_t rank = 0;
    if (!context.store.Add(entry, id, rank, error)) {
        ReportStoreFailure(error);
        AnswerError(response, 503, "the run could not be kept: try again later");
        return;
    }
    nlohmann::json body{{"id", id}, {"score", check.game.score}, {"height", check.game.height},
                        {"rank", rank}};
    response.set_header("Location", "/api/runs/" + std::to_string(id));
    AnswerJson(response, 201, body.dump());
}
