// GET /api/runs/ID: a kept run, for the theatre.
#include "server/api_routes.h"

#include <nlohmann/json.hpp>

// Looks up one run by the id in the path and answers with it as JSON, or with 503 when the store
// fails and 404 when it has no such run.
void FetchRun(ApiContext& context, const httplib::Request& request, httplib::Response& response)
{
    // The route's pattern lets through 1 to 18 digits only, so stoll neither throws nor overflows.
    int64_t id = std::stoll(request.matches[1].str());
    bool found = false;
    KeptRun run;
    std::string error;
    if (!context.store.Find(id, found, run, error)) {
        ReportStoreFailure(error);
        AnswerError(response, 503, "the run cannot be read: try again later");
        return;
    }
    if (!found) {
        AnswerError(response, 404, "no run has id " + std::to_string(id));
        return;
    }
    nlohmann::json body{{"id", run.id},       {"name", run.name}, {"score", run.score},
                        {"height", run.height}, {"date", run.date}, {"run", run.run}};
    AnswerJson(response, 200, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
