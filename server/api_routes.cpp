// The API's routes, registered from one table.
#include "server/api_routes.h"

#include <cstdio>

namespace {

using Route = void (*)(ApiContext&, const httplib::Request&, httplib::Response&);

struct RouteEntry {
    const char* method;
    const char* pattern;
    Route route;
};

// The limit of 18 digits keeps an id within int64_t, so FetchRun can convert it without overflow.
const RouteEntry ROUTES[] = {
    {"POST", "/api/runs", SubmitRun},
    {"GET", "/api/scores", ScoreTable},
    {"GET", R"(/api/runs/(\d{1,18}))", FetchRun},
};

}  // namespace

void AddApiRoutes(httplib::Server& server, ApiContext& context)
{
    for (const RouteEntry& entry : ROUTES) {
        // The handler refers to context, which must outlive the server's use of it, but holds its
        // own copy of the function pointer.
        auto handler = [&context, route = entry.route](const httplib::Request& request,
                                                       httplib::Response& response) {
            route(context, request, response);
        };
        // string_view compares the text, not the pointers. Whatever is not POST is registered as
        // GET, so another verb needs its own branch.
        if (std::string_view(entry.method) == "POST") {
            server.Post(entry.pattern, handler);
        } else {
            server.Get(entry.pattern, handler);
        }
    }
}

void ReportStoreFailure(const std::string& error)
{
    std::fprintf(stderr, "drelk-server: store: %s\n", error.c_str());
}
