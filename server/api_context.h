// What the API's routes share: the store, the verifiers and the guards.
#pragma once

#include <cstdint>
#include <string>

#include <httplib.h>

#include "server/rate_limiter.h"
#include "server/score_store.h"
#include "server/verifier_pool.h"

struct ApiContext {
    ScoreStore& store;
    VerifierPool& verifier;
    RateLimiter& submissions;
    // Behind a reverse proxy the client's address is the last one the proxy
    // added to X-Forwarded-For; otherwise it is the connection's.
    bool behindProxy = false;
};

// The address a request is counted against.
std::string ClientAddress(const ApiContext& context, const httplib::Request& request);

// A JSON answer with status; names and runs go out as JSON strings, never as
// markup.
void AnswerJson(httplib::Response& response, int status, const std::string& json);

// {"error": message} with status.
void AnswerError(httplib::Response& response, int status, const std::string& message);
