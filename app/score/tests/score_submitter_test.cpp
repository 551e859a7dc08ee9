// The score server's client against the real server (with_score_server.sh
// starts it and names it in DRELK_TEST_SERVER, with the runs and the games
// the replay tool finds in them in DRELK_TEST_RUNS): each game submitted says
// one line, with the rank and the score the replay gives, or why not.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "app/score/score_post.h"
#include "app/score/score_submitter.h"
#include "capture/run_source.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

const std::string SERVER = Environment("DRELK_TEST_SERVER");
const std::string RUNS = Environment("DRELK_TEST_RUNS");

RecordedRun RunOf(const std::string& name)
{
    RecordedRun run;
    std::string error;
    EXPECT_TRUE(LoadRunFrom(RUNS + "/" + name + ".run", run, error)) << error;
    return run;
}

// ": score S, height H" of the run's last finished game, as the replay gives it.
std::string GameOf(const std::string& name)
{
    int score = 0;
    int height = 0;
    std::ifstream(RUNS + "/" + name + ".game") >> score >> height;
    return ": score " + std::to_string(score) + ", height " + std::to_string(height);
}

// A listening port of 127.0.0.1 that takes connections and never answers:
// nobody accepts them. Closed, the port has nothing listening.
class SilentPort {
public:
    SilentPort()
    {
#ifdef _WIN32
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
#endif
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        auto* named = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(listener, named, size) == 0 && listen(listener, 4) == 0 && getsockname(listener, named, &size) == 0) {
            port = ntohs(address.sin_port);
        }
    }
    ~SilentPort() { Close(); }
    void Close()
    {
#ifdef _WIN32
        closesocket(listener);
#else
        close(listener);
#endif
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    int port = 0;

private:
#ifdef _WIN32
    SOCKET listener;
#else
    int listener;
#endif
};

// Submits the runs in order and gives the lines said, after a Finish that
// waits at most wait.
std::vector<std::string> Submit(const std::string& server, const std::vector<RecordedRun>& runs,
                                std::chrono::milliseconds wait)
{
    std::vector<std::string> lines;
    ScoreSubmitter submitter(server, "ada", [&](const std::string& line) { lines.push_back(line); });
    for (const RecordedRun& run : runs) {
        submitter.Submit(run);
    }
    submitter.Finish(wait);
    return lines;
}

class ScoreClient : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(SERVER.empty() || RUNS.empty()) << "run by with_score_server.sh"; }
};

// Runs first, on the server's empty table.
TEST_F(ScoreClient, RanksGenuineGamesWithTheReplaysScore)
{
    // The base URL may end in a slash. The same game twice ranks after its
    // first submission; a lower one after both.
    const auto lines = Submit(SERVER + "/", {RunOf("scoring"), RunOf("scoring"), RunOf("lower")}, std::chrono::minutes(2));
    const std::vector<std::string> wanted{
        "drelk: rank 1 at " + SERVER + "/" + GameOf("scoring"),
        "drelk: rank 2 at " + SERVER + "/" + GameOf("scoring"),
        "drelk: rank 3 at " + SERVER + "/" + GameOf("lower"),
    };
    EXPECT_EQ(lines, wanted);
    EXPECT_NE(GameOf("scoring"), GameOf("lower"));
}

TEST_F(ScoreClient, EachFailureSaysItsReasonInOneLine)
{
    SilentPort silent;
    SilentPort closed;
    closed.Close();
    ASSERT_NE(silent.port, 0);
    ASSERT_NE(closed.port, 0);
    struct Case {
        std::string server;
        std::string reason;  // a pattern for what follows "did not rank the game: "
    };
    const Case cases[] = {
        {SERVER, "no game ends in the run"},
        {SERVER + "/elsewhere", "there is nothing here"},
        {closed.Url(), ".+"},
        {silent.Url(), "the program ended before the server answered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        const auto start = Clock::now();
        const auto lines = Submit(c.server, {RunOf("no_game")}, std::chrono::milliseconds(1500));
        // Well inside the request's own time-out: the program's end never waits that long.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(SCORE_REQUEST_TIMEOUT_MS / 2));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(std::regex_match(lines[0], std::regex("drelk: the score server did not rank the game: " + c.reason)))
            << lines[0];
    }
}

}  // namespace
