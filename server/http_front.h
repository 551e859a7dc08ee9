// The HTTP side of the server: its guards, the page's files, the API's
// routes and one log line per request.
#pragma once

#include <httplib.h>

#include "server/api_context.h"
#include "server/server_options.h"

// The largest request body the server reads (a run and its name).
constexpr size_t REQUEST_BODY_MAX_BYTES = 64 * 1024;

// Sets server up; false with error when the page's folder cannot be served.
bool ConfigureHttp(httplib::Server& server, const ServerOptions& options, ApiContext& context,
                   std::string& error);
