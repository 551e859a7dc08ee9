// The score server's client against the real server: each game submitted says
// one line, with the rank and the score the replay tool gives, or why not.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "app/score/score_post.h"
#include "app/score/score_submitter.h"
#include "server/tests/replay_oracle.h"
#include "server/tests/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string SCRIPTS = std::string(DRELK_TEST_DATA) + "/scripts/";

std::string TestFile(const std::string& name)
{
    return (std::filesystem::path(DRELK_TEST_LOGS) / (name + "." + std::to_string(getpid()))).string();
}

// The ten-minute script's events through lastFrame, in a file of its own: cut
// after its best game has ended, its last finished game scores.
std::string ScriptThrough(const std::string& script, int lastFrame)
{
    std::istringstream lines(ReadText(SCRIPTS + script));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("#") || std::stoi(line) <= lastFrame) {
            kept += line + "\n";
        }
    }
    const std::string path = TestFile("client_run.txt");
    std::ofstream(path, std::ios::binary) << kept;
    return path;
}

RecordedRun RunOf(const std::string& path)
{
    RecordedRun run;
    ScriptError error;
    EXPECT_TRUE(ParseRun(ReadText(path), run, error)) << path;
    return run;
}

// A port of 127.0.0.1 that takes connections and never answers: nobody accepts.
class SilentPort {
public:
    SilentPort()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(socket, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(socket, 4) == 0) {
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
            port = ntohs(address.sin_port);
        }
    }
    ~SilentPort() { close(socket); }
    int port = 0;

private:
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
};

// A port of 127.0.0.1 that nothing listens on: bound, then let go.
int ClosedPort()
{
    SilentPort taken;
    return taken.port;
}

class ScoreClient : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string error;
        ASSERT_EQ(store.Error(), "");
        std::vector<std::string> args = store.ServerArgs();
        args.insert(args.end(), {"--workers", "2", "--rate-limit", "0"});
        ASSERT_TRUE(server.Start(args, TestFile(name + ".log"), error)) << error;
        url = "http://127.0.0.1:" + std::to_string(server.Port());
    }

    // Submits the runs to server in order and gives the lines said, after a
    // Finish that waits at most wait.
    std::vector<std::string> Submit(const std::string& base, const std::vector<RecordedRun>& runs,
                                    std::chrono::milliseconds wait = std::chrono::minutes(2))
    {
        std::vector<std::string> lines;
        ScoreSubmitter submitter(base, "ada", [&](const std::string& line) { lines.push_back(line); });
        for (const RecordedRun& run : runs) {
            submitter.Submit(run);
        }
        submitter.Finish(wait);
        return lines;
    }

    TestStore store{"client"};
    ServerProcess server;
    std::string url;
};

TEST_F(ScoreClient, RanksGenuineGamesWithTheReplaysScore)
{
    const std::string scoring = ScriptThrough("play_10min.txt", 11315);
    RunGame expected;
    ASSERT_TRUE(LastFinishedGameByTrace(scoring, expected));
    ASSERT_GT(expected.score, 0) << "the fixture should end on a scoring game";
    const std::string crash = SCRIPTS + "golden_crash_restart.txt";
    RunGame lower;
    ASSERT_TRUE(LastFinishedGameByTrace(crash, lower));
    ASSERT_LT(lower.score, expected.score);

    // The server's base URL may end in a slash. The same game twice ranks
    // after its first submission; a lower one after both.
    const auto lines = Submit(url + "/", {RunOf(scoring), RunOf(scoring), RunOf(crash)});
    const std::string best = ": score " + std::to_string(expected.score) + ", height " + std::to_string(expected.height);
    const std::vector<std::string> wanted{
        "drelk: rank 1 at " + url + "/" + best,
        "drelk: rank 2 at " + url + "/" + best,
        "drelk: rank 3 at " + url + "/: score " + std::to_string(lower.score) + ", height " +
            std::to_string(lower.height),
    };
    EXPECT_EQ(lines, wanted);
}

TEST_F(ScoreClient, EachFailureSaysItsReasonInOneLine)
{
    const RecordedRun noGame = RunOf(SCRIPTS + "golden_title.txt");
    SilentPort silent;
    ASSERT_NE(silent.port, 0);
    struct Case {
        std::string base;
        std::string reason;  // a pattern for what follows "did not rank the game: "
    };
    const Case cases[] = {
        {url, "no game ends in the run"},
        {url + "/elsewhere", "there is nothing here"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()), ".*(refused|connect).*"},
        {"http://127.0.0.1:" + std::to_string(silent.port), "the program ended before the server answered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const auto start = Clock::now();
        const auto lines = Submit(c.base, {noGame}, std::chrono::milliseconds(1500));
        // Well inside the request's own time-out: the program's end never waits that long.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(SCORE_REQUEST_TIMEOUT_MS / 2));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(std::regex_match(lines[0], std::regex("drelk: the score server did not rank the game: " + c.reason)))
            << lines[0];
    }
}

}  // namespace
