// The HTTP side of the server.
#include "server/http_front.h"

#include <sys/socket.h>

#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "server/api_routes.h"
#include "server/utc_time.h"

namespace {

// Request threads: each holds one connection while it lasts; a client that
// stops sending or reading for the time-out loses its connection.
constexpr size_t REQUEST_THREADS = 64;
constexpr time_t SLOW_CLIENT_SECONDS = 5;
constexpr time_t KEEP_ALIVE_SECONDS = 5;
constexpr size_t KEEP_ALIVE_REQUESTS = 100;

// Text from a request as the log shows it: control characters as '?', so a
// request cannot forge or break log lines.
std::string Loggable(const std::string& text)
{
    std::string shown = text.substr(0, 200);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return shown.empty() ? "-" : shown;
}

// The error message of a JSON error answer, for the log.
std::string ErrorOf(const httplib::Response& response)
{
    if (response.status < 400) {
        return "";
    }
    nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        return " \"" + Loggable(body["error"].get<std::string>()) + "\"";
    }
    return "";
}

// What the client hears when the HTTP library refuses a request itself.
std::string LibraryErrorMessage(int status)
{
    switch (status) {
    case 400:
        return "the request is not well-formed HTTP";
    case 404:
        return "there is nothing here";
    case 413:
        return "the request is larger than " + std::to_string(REQUEST_BODY_MAX_BYTES / 1024) + " KiB";
    default:
        return "the request failed with status " + std::to_string(status);
    }
}

void LogRequest(const httplib::Request& request, const httplib::Response& response)
{
    std::fprintf(stderr, "%s %s %s %s %d %zu%s\n", UtcNowText().c_str(),
                 Loggable(request.remote_addr).c_str(), Loggable(request.method).c_str(),
                 Loggable(request.path).c_str(), response.status, response.body.size(),
                 ErrorOf(response).c_str());
}

}  // namespace

int BindHttp(httplib::Server& server, const std::string& host, int port)
{
    // The library listens with a queue of 5: clients connecting together
    // beyond that have their connections dropped and retried. The listening
    // socket is taken as it is made, and listened on again with a deep queue.
    int listening = -1;
    server.set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0 || listening < 0 || listen(listening, SOMAXCONN) != 0) {
        return -1;
    }
    return bound;
}

bool ConfigureHttp(httplib::Server& server, const ServerOptions& options, ApiContext& context,
                   std::string& error)
{
    server.new_task_queue = [] { return new httplib::ThreadPool(REQUEST_THREADS); };
    server.set_payload_max_length(REQUEST_BODY_MAX_BYTES);
    // Answers go out in more than one write; without this each waits for the
    // client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    server.set_read_timeout(SLOW_CLIENT_SECONDS, 0);
    server.set_write_timeout(SLOW_CLIENT_SECONDS, 0);
    server.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    server.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    server.set_logger(LogRequest);
    // The library's own error answers (too large, not found, bad request) get
    // the API's JSON shape too.
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            AnswerError(response, response.status, LibraryErrorMessage(response.status));
        }
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            AnswerError(response, 500, "internal error");
        });
    // The page's files say who serves them: the page shows the table and
    // offers its games when this server does.
    if (!options.pageFolder.empty() &&
        !server.set_mount_point("/", options.pageFolder,
                                {{"X-Content-Type-Options", "nosniff"}, {"Server-Timing", "drelk-score-server"}})) {
        error = options.pageFolder + ": not a folder of the page's files";
        return false;
    }
    AddApiRoutes(server, context);
    return true;
}
