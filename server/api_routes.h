// The API: one small function a route, registered from one table.
#pragma once

#include <string>

#include <httplib.h>

#include "server/api_context.h"

// POST /api/runs {"name", "run", "score"?}: 201 {"id", "score", "height", "rank"}.
void SubmitRun(ApiContext& context, const httplib::Request& request, httplib::Response& response);
// GET /api/scores?limit=N: the best N (10, at most 100), rank 1 first.
void ScoreTable(ApiContext& context, const httplib::Request& request, httplib::Response& response);
// GET /api/runs/ID: the kept run as it was submitted, with its entry.
void FetchRun(ApiContext& context, const httplib::Request& request, httplib::Response& response);

// Registers every route on server.
void AddApiRoutes(httplib::Server& server, ApiContext& context);

// A store that failed a request says why on the server's log, apart from the
// request's own line (the client hears only that it should try again).
void ReportStoreFailure(const std::string& error);
