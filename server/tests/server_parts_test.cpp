// The server's small parts on their own: the command line, the submission
// rate, the same-origin rule and the workers' answer lines.
#include <gtest/gtest.h>

#include "server/rate_limiter.h"
#include "server/same_origin.h"
#include "server/server_options.h"
#include "server/verify_messages.h"

namespace {

// Calls each part directly, with no process, socket or database, and no state is shared between
// the tests. The option and origin rules run from tables, so a new case is one more row. The
// limiter is handed its times as arguments instead of sleeping, and a worker's answer goes out
// through the formatter and back through the parser.
TEST(ServerOptions, ReadsEachOptionAndNamesTheBadOne)
{
    ServerOptions options;
    std::string error;
    // Zero has to be accepted for the port, since ServerProcess starts its servers with --port 0.
    // The flag at the end takes no value; the other options consume the argument after them.
    ASSERT_TRUE(ParseServerOptions({"--port", "0", "--postgres", "dbname=x", "--workers", "3",
                                    "--rate-limit", "0", "--behind-proxy"},
                                   options, error))
        << error;
    EXPECT_EQ(options.port, 0);
    EXPECT_EQ(options.postgres, "dbname=x");
    EXPECT_EQ(options.workers, 3);
    EXPECT_EQ(options.submissionsPerMinute, 0);
    EXPECT_TRUE(options.behindProxy);

    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // 65536 is one past the largest port, and 2x shows that a number must use up its whole
    // argument. A missing value and an empty one get the same message.
    const Case bad[] = {
        {{"--port", "65536"}, "--port needs a whole number from 0 to 65535"},
        {{"--port"}, "--port needs a whole number from 0 to 65535"},
        {{"--workers", "2x"}, "--workers needs a whole number from 0 to 256"},
        {{"--data"}, "--data needs a value"},
        {{"--data", ""}, "--data needs a value"},
        {{"--fast"}, "unknown argument '--fast'"},
    };
    for (const Case& c : bad) {
        ServerOptions refused;
        EXPECT_FALSE(ParseServerOptions(c.args, refused, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(RateLimiter, LetsABurstThroughThenTheSteadyRate)
{
    RateLimiter limiter(60, 3);  // one a second on average, three at once
    auto start = RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Allow("a", start)) << i;
    }
    EXPECT_FALSE(limiter.Allow("a", start));
    EXPECT_TRUE(limiter.Allow("b", start)) << "each address has its own bucket";
    // At one a second, 900 ms earn 0.9 of a submission, which is not enough for one; by 1900 ms it
    // is 1.9, so one passes.
    EXPECT_FALSE(limiter.Allow("a", start + std::chrono::milliseconds(900)));
    EXPECT_TRUE(limiter.Allow("a", start + std::chrono::milliseconds(1900)));
    // A long pause refills no more than the burst.
    auto later = start + std::chrono::hours(1);
    // The time stands still in this loop, so it ends once the bucket is empty. An hour would earn
    // 3600 submissions; the cap leaves 3.
    int allowed = 0;
    while (limiter.Allow("a", later)) {
        ++allowed;
    }
    EXPECT_EQ(allowed, 3);

    RateLimiter unlimited(0, 1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(unlimited.Allow("a", start));
    }
}

TEST(SameOrigin, TakesWritesFromTheServersOwnPagesAndFromPrograms)
{
    struct Case {
        const char* origin;
        const char* host;
        bool same;
    };
    // The host is compared whole, port included: 8081 does not match 8080, and a name that only
    // begins with scores.example is refused. An empty origin passes, but the literal text null
    // does not.
    const Case cases[] = {
        {"", "127.0.0.1:8080", true},
        {"http://127.0.0.1:8080", "127.0.0.1:8080", true},
        {"https://scores.example", "scores.example", true},
        {"http://127.0.0.1:8081", "127.0.0.1:8080", false},
        {"http://evil.example", "scores.example", false},
        {"http://scores.example.evil", "scores.example", false},
        {"null", "scores.example", false},
        {"http://scores.example", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameOriginWrite(c.origin, c.host), c.same) << c.origin << " to " << c.host;
    }
}

TEST(VerifyMessages, AnAnswerLineComesBackAsItWasSent)
{
    RunCheck accepted;
    accepted.game = {11, 1290, 17, -3};
    RunCheck refused;
    refused.refusal = RunRefusal::FalseHeader;
    // A line break inside the reason would cut the answer in two, so it must come back as a space.
    refused.why = "two\nlines";
    for (const RunCheck& sent : {accepted, refused}) {
        std::string line = FormatVerifyAnswer(sent);
        ASSERT_EQ(line.back(), '\n');
        // The one newline has to be the last character, because the pool's ReadLine takes a
        // newline at the end of its data as the end of the answer.
        ASSERT_EQ(line.find('\n'), line.size() - 1);
        line.pop_back();
        RunCheck read;
        ASSERT_TRUE(ParseVerifyAnswer(line, read)) << line;
        EXPECT_EQ(read.refusal, sent.refusal);
        EXPECT_EQ(read.game, sent.game);
        EXPECT_EQ(read.why, sent.refusal == RunRefusal::None ? "" : "two lines");
    }
    RunCheck read;
    for (const char* bad : {"", "0 1 2 3", "99 0 0 0 0 x", "-1 0 0 0 0 "}) {
        EXPECT_FALSE(ParseVerifyAnswer(bad, read)) << bad;
    }
}

}  // namespace
