// What the API's routes share.
#include "server/api_context.h"

#include <nlohmann/json.hpp>

// Works out which address a request counts against and writes the JSON answers, errors going out
// through AnswerJson so that they carry the same headers.
std::string ClientAddress(const ApiContext& context, const httplib::Request& request)
{
    if (context.behindProxy && request.has_header("X-Forwarded-For")) {
        std::string forwarded = request.get_header_value("X-Forwarded-For");
        // Earlier entries can be whatever the client sent, so the last one counts: "one, two"
        // gives "two", and "one," falls back to the connection's address.
        size_t comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        size_t start = last.find_first_not_of(' ');
        return start == std::string::npos ? request.remote_addr : last.substr(start);
    }
    return request.remote_addr;
}

void AnswerJson(httplib::Response& response, int status, const std::string& json)
{
    response.status = status;
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Cache-Control", "no-store");
    response.set_content(json, "application/json");
}

void AnswerError(httplib::Response& response, int status, const std::string& message)
{
    nlohmann::json body{{"error", message}};
    // Bytes that are not valid UTF-8 are replaced, as dump would otherwise throw.
    AnswerJson(response, status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
