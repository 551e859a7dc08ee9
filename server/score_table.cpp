// GET /api/scores: the best games.
#include "server/api_routes.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace {

// Answers the ranked list as a JSON array, best first, in the order the store returns. The
// optional limit parameter is settled before the store is asked, so a bad one costs no query.
constexpr int32_t DEFAULT_LIMIT = 10;
constexpr int32_t MAX_LIMIT = 100;

}  // namespace

void ScoreTable(ApiContext& context, const httplib::Request& request, httplib::Response& response)
{
    int32_t limit = DEFAULT_LIMIT;
    if (request.has_param("limit")) {
        std::string text = request.get_param_value("limit");
        auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), limit);
        // A number too big for int32_t, such as 99999999999, counts as a large limit and becomes
        // 100, since from_chars leaves limit unchanged on overflow.
        if (status == std::errc::result_out_of_range && !text.starts_with("-")) {
            limit = MAX_LIMIT;
        } else if (status != std::errc() || end != text.data() + text.size() || limit < 1) {
            AnswerError(response, 400, "limit is a whole number from 1 to 100");
            return;
        }
        limit = std::min(limit, MAX_LIMIT);
    }
    std::vector<TableEntry> entries;
    std::string error;
    if (!context.store.Best(limit, entries, error)) {
        ReportStoreFailure(error);
        AnswerError(response, 503, "the table cannot be read: try again later");
        return;
    }
    // Starting from an explicit array makes an empty table read [] and not null.
    nlohmann::json table = nlohmann::json::array();
    for (const TableEntry& entry : entries) {
        table.push_back({{"rank", entry.rank},
                         {"name", entry.name},
                         {"score", entry.score},
                         {"height", entry.height},
                         {"date", entry.date},
                         {"id", entry.id}});
    }
    // With the replace handler, a name holding invalid UTF-8 gets replacement characters; the
    // default handler would throw here.
    AnswerJson(response, 200, table.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
