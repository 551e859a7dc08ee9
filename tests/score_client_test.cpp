// The score server's client without a server: the URLs --server takes, and
// the one line said of each answer the server may give.
#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "app/score/score_answer.h"
#include "app/score_server_url.h"

namespace {

// Hands fixed inputs to the URL check, the command-line parser and the two text builders, and
// compares the results with exact expected values. Nothing here connects to a server: a status and
// a body are passed in as plain values. The tests share no state, so they can run in any order.
TEST(ScoreServerUrl, BaseUrlsOfHttpAndHttpsOnly)
{
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", true},
        {"https://scores.example.org", true},
        {"https://scores.example.org/drelk/", true},
        {"http://[::1]:8080/", true},
        {"http://localhost:65535", true},
        {"", false},
        {"127.0.0.1:8080", false},
        {"ftp://example.org", false},
        {"HTTP//example.org", false},
        {"http://", false},
        {"http:///api", false},
        {"http://host:0", false},
        {"http://host:65536", false},
        {"http://host:80x", false},
        {"http://host:", false},
        {"http://user@host", false},
        {"http://host/a b", false},
        {"http://host/?x=1", false},
        {"http://host/#run", false},
        {"http://ho\nst", false},
        {"http://h\xc3\xa9st", false},
        {"http://[::1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsScoreServerUrl(c.url), c.accepted) << c.url;
    }
    // All trailing slashes of the base go, because the API path brings its own leading one; a path
    // in the base, such as /drelk, stays.
    EXPECT_EQ(ScoreApiUrl("http://host:8080", "/api/runs"), "http://host:8080/api/runs");
    EXPECT_EQ(ScoreApiUrl("https://host/drelk//", "/api/runs"), "https://host/drelk/api/runs");
}

TEST(ScoreServerUrl, CommandLineTakesOneServer)
{
    const CommandLine given = ParseCommandLine({"--name", "ada", "--server", "http://127.0.0.1:8080"});
    EXPECT_EQ(given.action, CommandLine::Action::Play);
    EXPECT_EQ(given.serverUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(given.playerName, "ada");
    // The flag without a value, with a URL that has no scheme, and given twice all end in the same
    // message.
    for (const auto& args : {std::vector<std::string>{"--server"}, {"--server", "example.org"},
                             {"--server", "http://a", "--server", "http://b"}}) {
        const CommandLine refused = ParseCommandLine(args);
        EXPECT_EQ(refused.action, CommandLine::Action::Refuse) << args.back();
        EXPECT_EQ(refused.error, "--server needs an http:// or https:// URL, given once");
    }
}

TEST(ScoreAnswerLine, EachAnswerSaysOneLine)
{
    const std::string failed = "drelk: the score server did not rank the game: ";
    struct Case {
        int status;
        std::string body;
        std::string line;
    };
    // A 201 needs rank, score and height as numbers, so the string "1200" is refused like a
    // missing field. For the other statuses the body's error is quoted if it is a string;
    // otherwise, as with the 5 in the 500 case, the status number is reported. The line break in
    // the 429 reason comes out escaped, which keeps the answer on one line.
    const Case cases[] = {
        {201, R"({"id": 7, "score": 1200, "height": 45, "rank": 3})", "drelk: rank 3 at SERVER: score 1200, height 45"},
        {201, R"({"id": 7, "score": 1200, "height": 45})", failed + "the server's answer has no rank, score and height"},
        {201, R"({"score": "1200", "height": 45, "rank": 3})", failed + "the server's answer has no rank, score and height"},
        {201, "<html>", failed + "the server's answer has no rank, score and height"},
        {422, R"({"error": "no game ends in the run"})", failed + "no game ends in the run"},
        {429, R"({"error": "too many\nsubmissions"})", failed + "too many\\nsubmissions"},
        {404, "not found", failed + "the server answered with HTTP status 404"},
        {500, R"({"error": 5})", failed + "the server answered with HTTP status 500"},
        {502, R"(["error"])", failed + "the server answered with HTTP status 502"},
        {503, "", failed + "the server answered with HTTP status 503"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerLine("SERVER", {c.status, c.body}), c.line) << c.status << " " << c.body;
    }
    // A long reason is cut, so the line stays short whatever the server says.
    const std::string line = AnswerLine("SERVER", {400, R"({"error": ")" + std::string(5000, 'x') + R"("})"});
    // The prefix takes 47 characters, so at most 252 of the 5000 can remain.
    EXPECT_LT(line.size(), 300u);
    EXPECT_TRUE(line.starts_with(failed + "xxx")) << line;
}

TEST(ScoreAnswerLine, SubmissionIsJsonWhateverTheNameHolds)
{
    // The quote and the backslash each gain a backslash. The comparison is by character, so it
    // also fixes the field order and the lack of spaces.
    EXPECT_EQ(SubmissionJson("a\"d\\a", "1.CODE"), R"({"name":"a\"d\\a","run":"1.CODE"})");
}

}  // namespace
