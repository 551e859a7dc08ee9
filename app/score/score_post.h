// The one HTTP request of the score server's client: a JSON body posted to a
// URL, with its answer. One definition per platform (app/sdl on libcurl,
// app/win32 on WinHTTP), both the system's own.
#pragma once

#include <atomic>
#include <string>

// How long the request may take, and how much of an answer is read.
constexpr int SCORE_CONNECT_TIMEOUT_MS = 5000;
constexpr int SCORE_REQUEST_TIMEOUT_MS = 15000;
constexpr size_t SCORE_ANSWER_LIMIT = 64 * 1024;

struct ScoreAnswer {
    int status = 0;    // the HTTP status
    std::string body;  // at most SCORE_ANSWER_LIMIT bytes
};

// Posts json to url as application/json and reads the whole answer. False,
// with error (the network's reason, one line), when no whole answer came:
// no connection, a time-out, an answer over the limit, or abandoned turning
// true on the way (it is looked at while the request waits).
// Called on the client's own thread, never the game's.
bool PostScoreJson(const std::string& url, const std::string& json, const std::atomic<bool>& abandoned,
                   ScoreAnswer& answer, std::string& error);
