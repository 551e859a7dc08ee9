// The HTTP side of the server: its guards, the page's files, the API's
// routes and one log line per request.
#pragma once

#include <httplib.h>

#include "server/api_context.h"
#include "server/server_options.h"

// The largest request body the server reads (a run and its name).
constexpr size_t REQUEST_BODY_MAX_BYTES = 64 * 1024;

// Binds server to host and port (0: any free port) with a listen queue deep
// enough for many clients connecting at once; the port bound, or -1.
int BindHttp(httplib::Server& server, const std::string& host, int port);

// Sets server up; false with error when the page's folder cannot be served.
bool ConfigureHttp(httplib::Server& server, const ServerOptions& options, ApiContext& context,
                   std::string& error);
