// The real server on 127.0.0.1, on SQLite or (with DRELK_TEST_POSTGRES) on
// PostgreSQL: what it accepts and ranks, what it refuses and how.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/tests/replay_oracle.h"
#include "server/tests/server_process.h"

namespace {

using nlohmann::json;

// Drives a real server process over HTTP and compares its answers with what the replay tool says
// of the same scripts. Each test calls StartServer first, which makes the store, starts the server
// on it and connects the client; Post and the tests' own requests rely on that. Expected scores
// come from LastFinishedGameByTrace and not from fixed numbers, so the tests follow the script
// files. Two tests reach past the HTTP client: one drops database connections, the other speaks
// over a raw socket.
const std::string SCRIPTS = std::string(DRELK_TEST_DATA) + "/scripts/";
const std::string TEN_MINUTES = SCRIPTS + "play_10min.txt";
const std::string CRASH_RESTART = SCRIPTS + "golden_crash_restart.txt";
const std::string TITLE_ONLY = SCRIPTS + "golden_title.txt";

std::string LogPath(const std::string& name)
{
    // The same tests run on SQLite and PostgreSQL at once: each process has its own files.
    return (std::filesystem::path(DRELK_TEST_LOGS) / (name + "." + std::to_string(getpid()) + ".log")).string();
}

// The ten-minute script through frame 11,315 (a key down after its best game
// has ended, so the run lasts past that end): its last finished game is the
// script's best (a score above 0), where the whole script ends on a game of 0.
std::string BestGameRun()
{
    std::istringstream lines(ReadText(TEN_MINUTES));
    std::string run;
    for (std::string line; std::getline(lines, line);) {
        // Comment lines are kept whatever their place. For the others stoi reads the leading frame
        // number and stops at the space after it, so a line "11315 down jump" stays and "11316 up
        // jump" goes.
        if (line.starts_with("#") || std::stoi(line) <= 11315) {
            run += line + "\n";
        }
    }
    std::string path = LogPath("best_game_run.txt");
    std::ofstream(path, std::ios::binary) << run;
    return path;
}

json Submission(const std::string& name, const std::string& run)
{
    return json{{"name", name}, {"run", run}};
}

// A server of its own for each test, on a store of its own.
class ServerApi : public testing::Test {
protected:
    // The default switches the rate limit off, since several tests post more often than the normal
    // limit might allow. A test that passes its own list has to repeat that option if it needs it.
    void StartServer(const std::vector<std::string>& extra = {"--rate-limit", "0"})
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        store = std::make_unique<TestStore>(info->name());
        // Assertions in a helper return from the helper alone, so a test goes on to its next line
        // after a failed start.
        ASSERT_EQ(store->Error(), "");
        std::vector<std::string> args = store->ServerArgs();
        args.insert(args.end(), {"--workers", "2"});
        // The extra options come last because the server lets a later value replace an earlier
        // one: a test passing "--workers", "1" gets one worker, not two.
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        std::filesystem::remove(LogPath(info->name()));
        ASSERT_TRUE(server.Start(args, LogPath(info->name()), error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        // A submission is answered after its replay, so the client waits up to 120 seconds before
        // it gives up.
        client->set_read_timeout(120, 0);
    }

    httplib::Result Post(const std::string& body, const httplib::Headers& headers = {})
    {
        return client->Post("/api/runs", headers, body, "application/json");
    }

    // Members are destroyed in reverse order: the client first, then the server, and the store
    // last, so the store outlasts the server that works on it.
    std::unique_ptr<TestStore> store;
    ServerProcess server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ServerApi, GenuineRunsGetTheReplayToolsScoresAndComeBackWhole)
{
    StartServer();
    for (const std::string& script : {BestGameRun(), TEN_MINUTES, CRASH_RESTART}) {
        SCOPED_TRACE(script);
        RunGame expected;
        ASSERT_TRUE(LastFinishedGameByTrace(script, expected));
        // The path of the shortened script is made at run time, so it is recognised by being
        // neither of the other two. If it ended on a score of 0, the comparison below would prove
        // little.
        if (script != TEN_MINUTES && script != CRASH_RESTART) {
            ASSERT_GT(expected.score, 0) << "the fixture should end on a scoring game";
        }
        std::string run = ReadText(script);
        // The run goes in without a claimed score or a header, so the answer's numbers can come
        // from the replay alone.
        auto answer = Post(Submission("ada", run).dump());
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 201) << answer->body;
        json added = json::parse(answer->body);
        EXPECT_EQ(added["score"], expected.score);
        EXPECT_EQ(added["height"], expected.height);
        EXPECT_GE(added["rank"].get<int>(), 1);

        // Fetched back, the run is what was sent and replays to the same game.
        auto fetched = client->Get("/api/runs/" + std::to_string(added["id"].get<int64_t>()));
        ASSERT_TRUE(fetched);
        ASSERT_EQ(fetched->status, 200);
        json kept = json::parse(fetched->body);
        EXPECT_EQ(kept["run"], run);
        EXPECT_EQ(kept["name"], "ada");
        std::string copy = LogPath("fetched_run.txt");
        // Written to a file because the replay tool takes a path; replaying the copy shows that
        // the stored text still plays the same game.
        std::ofstream(copy, std::ios::binary) << kept["run"].get<std::string>();
        RunGame replayed;
        ASSERT_TRUE(LastFinishedGameByTrace(copy, replayed));
        EXPECT_EQ(replayed, expected);
    }
    // The store is new and holds three runs, so an id this high does not exist.
    auto missing = client->Get("/api/runs/999999");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(ServerApi, RefusesWhatItCannotRankWithTheRightStatus)
{
    // The limit of 20000 frames leaves room for the shortened run, whose last key is at or before
    // frame 11315, and is below the 30000 of the case that must be too long.
    StartServer({"--rate-limit", "0", "--max-frames", "20000"});
    std::string best = BestGameRun();
    RunGame game;
    ASSERT_TRUE(LastFinishedGameByTrace(best, game));
    ASSERT_GT(game.score, 0);
    std::string run = ReadText(best);
    const std::string PAGE_GAME_CODE = ReadText(SCRIPTS + "page_game.code");
    // Puts a header in front of the run with the true frames and height, so the score passed in is
    // the one thing that can make it false.
    auto header = [&](int32_t score) {
        return "#! drelk-run: 1\n#! game: " + std::to_string(game.startFrame) + " " +
               std::to_string(game.endFrame) + " " + std::to_string(score) + " " +
               std::to_string(game.height) + "\n" + run;
    };
    json claimTooHigh = Submission("ada", run);
    // One above and one below the replayed score test both sides of the comparison: the claim is
    // refused when it is greater, and accepted when it is equal or less.
    claimTooHigh["score"] = game.score + 1;
    json claimMet = Submission("ada", run);
    claimMet["score"] = game.score;
    json claimBelow = Submission("ada", run);
    claimBelow["score"] = game.score - 1;
    // The name of the case goes into the failure trace, as the bodies are too long to tell apart.
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"a claim the replay meets", claimMet.dump(), 201},
        {"a claim below the replay", claimBelow.dump(), 201},
        {"a true header", Submission("ada", header(game.score)).dump(), 201},
        // The page's recorder leaves game over a frame before the title is back.
        {"a page's code, its game ending after its last key", Submission("ada", PAGE_GAME_CODE).dump(), 201},
        {"malformed JSON", R"({"name": "ada", "run": )", 400},
        {"not an object", R"(["ada"])", 400},
        {"no run", R"({"name": "ada"})", 400},
        {"a run that is no string", R"({"name": "ada", "run": 12})", 400},
        {"a score that is no number", R"({"name": "ada", "run": "", "score": "1"})", 400},
        {"an empty name", Submission("", run).dump(), 400},
        {"a 17-character name", Submission("abcdefghijklmnopq", run).dump(), 400},
        {"a control character in the name", Submission("a\x01", run).dump(), 400},
        {"a malformed run", Submission("ada", "10 down jump\n").dump(), 400},
        {"a run without a finished game", Submission("ada", ReadText(TITLE_ONLY)).dump(), 422},
        {"a claim above the replay", claimTooHigh.dump(), 422},
        {"a forged header", Submission("ada", header(game.score + 1)).dump(), 422},
        {"a run longer than the server replays", Submission("ada", "10 down escape\n30000 up escape\n").dump(), 413},
        {"a body over 64 KiB", Submission("ada", std::string(65 * 1024, '#')).dump(), 413},
    };
    // The cases share one server and run in order, so a refused request must also leave it able to
    // answer the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = Post(c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << answer->body;
        // Parsed without exceptions, so an answer that is not JSON fails the assertion below with
        // its text shown and does not abort the test.
        json body = json::parse(answer->body, nullptr, false);
        if (c.status >= 400) {
            ASSERT_TRUE(body.is_object() && body["error"].is_string()) << answer->body;
            EXPECT_FALSE(body["error"].get<std::string>().empty());
        }
    }

    // Writes come only from the server's own pages (or from programs).
    std::string host = "127.0.0.1:" + std::to_string(server.Port());
    // The body is one the server accepts, so the Origin header is what causes the 403.
    auto foreign = Post(Submission("ada", run).dump(), {{"Origin", "http://elsewhere.example"}});
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 403);
    // The origin has to match the Host header exactly, port included, which is why host is built
    // from the server's actual port.
    auto own = Post(Submission("ada", run).dump(), {{"Origin", "http://" + host}});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 201);
}

TEST_F(ServerApi, TableIsOrderedByScoreThenHeightThenSubmission)
{
    StartServer();
    // Two of each game; the earlier of two equal games ranks first.
    std::string best = BestGameRun();
    std::vector<int64_t> ids;
    // The three scripts come twice in the same order, so submission i played game i % 3, and
    // entries i and i + 3 tie on score and height. That leaves submission order to decide between
    // them.
    for (const std::string& script : {CRASH_RESTART, TEN_MINUTES, best, CRASH_RESTART, TEN_MINUTES, best}) {
        std::string name = "p";
        name += std::to_string(ids.size());
        auto answer = Post(Submission(name, ReadText(script)).dump());
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 201) << answer->body;
        // Ids are collected in submission order; the expected ranking is built from them.
        ids.push_back(json::parse(answer->body)["id"].get<int64_t>());
    }
    auto answer = client->Get("/api/scores");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    json table = json::parse(answer->body);
    ASSERT_EQ(table.size(), 6u);
    for (size_t i = 0; i < table.size(); ++i) {
        // Ranks run on without gaps or shared places, even for the tied games.
        EXPECT_EQ(table[i]["rank"], i + 1);
        EXPECT_TRUE(table[i]["date"].get<std::string>().ends_with("Z"));
    }
    // The expected order, from the replay tool's games: by score, then
    // height, then submission.
    std::vector<std::tuple<int, int, int64_t>> expected;
    RunGame games[3];
    ASSERT_TRUE(LastFinishedGameByTrace(CRASH_RESTART, games[0]));
    ASSERT_TRUE(LastFinishedGameByTrace(TEN_MINUTES, games[1]));
    ASSERT_TRUE(LastFinishedGameByTrace(best, games[2]));
    for (size_t i = 0; i < ids.size(); ++i) {
        // Score and height are negated so that one ascending sort puts the largest first: 30 and
        // 20 become -30 and -20, and -30 sorts ahead. The id keeps its sign, so the earlier of two
        // equal games comes first.
        expected.emplace_back(-games[i % 3].score, -games[i % 3].height, ids[i]);
    }
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table[i]["id"], std::get<2>(expected[i])) << "rank " << i + 1;
        EXPECT_EQ(table[i]["score"], -std::get<0>(expected[i])) << "rank " << i + 1;
    }

    struct Limit {
        const char* query;
        int status;
        size_t rows;
    };
    // A limit of 1000 is accepted and cut to the maximum, which still covers all 6 rows; 0 and x
    // are refused and not replaced by the default.
    for (const Limit& limit : {Limit{"?limit=1", 200, 1}, Limit{"?limit=1000", 200, 6},
                               Limit{"?limit=0", 400, 0}, Limit{"?limit=x", 400, 0}}) {
        SCOPED_TRACE(limit.query);
        auto limited = client->Get(std::string("/api/scores") + limit.query);
        ASSERT_TRUE(limited);
        EXPECT_EQ(limited->status, limit.status);
        if (limit.status == 200) {
            EXPECT_EQ(json::parse(limited->body).size(), limit.rows);
        }
    }
}

TEST_F(ServerApi, ADroppedDatabaseConnectionIsAnErrorAnswerThenMended)
{
    StartServer();
    if (!store->UsesPostgres()) {
        GTEST_SKIP() << "SQLite has no connection to drop";
    }
    std::string run = ReadText(CRASH_RESTART);
    // Puts one run in the table before the connections go, so the final count can show that it was
    // kept.
    ASSERT_EQ(Post(Submission("before", run).dump())->status, 201);
    ASSERT_TRUE(store->DropOtherConnections());
    // Each pooled connection fails once (an error answer) and is made again.
    int unavailable = 0;
    for (int i = 0; i < 20; ++i) {
        auto answer = client->Get("/api/scores");
        ASSERT_TRUE(answer) << "the server dropped the request";
        // Both answers are fine on the way: 503 from a connection found broken, 200 from one that
        // works again.
        ASSERT_TRUE(answer->status == 200 || answer->status == 503) << answer->status;
        // The comparison adds 1 for a 503 and 0 otherwise.
        unavailable += answer->status == 503;
    }
    EXPECT_GE(unavailable, 1);
    auto after = Post(Submission("after", run).dump());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 201) << after->body;
    auto table = client->Get("/api/scores");
    ASSERT_TRUE(table);
    // Two rows mean that the run from before the drop is still there and that the new one was
    // stored once.
    EXPECT_EQ(json::parse(table->body).size(), 2u);
}

TEST_F(ServerApi, OneAddressSubmitsAtItsRate)
{
    StartServer({"--rate-limit", "1"});
    // The burst goes through (refused for its name only), then the address waits.
    int refusedByName = 0;
    int tooMany = 0;
    for (int i = 0; i < 12; ++i) {
        // The empty name is refused before any replay, so the requests are quick and use the
        // allowance without putting anything in the table.
        auto answer = Post(Submission("", "").dump());
        ASSERT_TRUE(answer);
        refusedByName += answer->status == 400;
        tooMany += answer->status == 429;
    }
    // Ten pass the limiter at once even at a rate of 1 a minute, and the last two of the twelve
    // are held back. The counts rely on the loop finishing before the address is allowed another
    // submission.
    EXPECT_EQ(refusedByName, 10);
    EXPECT_EQ(tooMany, 2);
    // Reading the table is not held back by the submission limit.
    EXPECT_EQ(client->Get("/api/scores")->status, 200);
}

TEST_F(ServerApi, ServesOnlyThePagesFolder)
{
    std::filesystem::path page = std::filesystem::path(DRELK_TEST_LOGS) / "page";
    std::filesystem::create_directories(page);
    std::ofstream(page / "index.html") << "<!doctype html><title>drelk</title>";
    // Lies directly beside the page folder, so a single step up from that folder would reach it.
    std::ofstream(std::filesystem::path(DRELK_TEST_LOGS) / "secret.txt") << "secret";
    StartServer({"--rate-limit", "0", "--page", page.string()});
    auto index = client->Get("/");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_EQ(index->body, "<!doctype html><title>drelk</title>");
    // The step up is tried plain and percent-encoded, as a check made before decoding would miss
    // the second form. The last path asks for an API route that does not exist.
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/api/nothing"}) {
        SCOPED_TRACE(path);
        auto outside = client->Get(path);
        ASSERT_TRUE(outside);
        // Which refusal is sent does not matter here, so the test asks for anything but 200 and
        // for a body without the file's text.
        EXPECT_NE(outside->status, 200);
        EXPECT_EQ(outside->body.find("secret"), std::string::npos);
    }
}

TEST_F(ServerApi, DropsAClientThatStopsSending)
{
    StartServer();
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server.Port()));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Announces 100 bytes of body and sends 1, so the server is left waiting for the other 99. A
    // raw socket is used so that the request can be left unfinished.
    std::string start = "POST /api/runs HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{";
    ASSERT_EQ(send(sock, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    // The server's time-out is seconds; the test waits up to two minutes for
    // the connection to end, with no success answer to the unfinished request.
    std::string heard;
    bool closed = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!closed && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{sock, POLLIN, 0};
        // Polling for a second at a time lets the loop look at the deadline even when nothing
        // arrives.
        if (poll(&ready, 1, 1000) != 1) {
            continue;
        }
        char buffer[512];
        ssize_t got = recv(sock, buffer, sizeof buffer, 0);
        // 0 means that the server closed the connection in order, a negative result that it broke
        // off; both count as dropped.
        closed = got <= 0;
        // Without the max, -1 would become a huge size and append would read far past the buffer.
        heard.append(buffer, static_cast<size_t>(std::max<ssize_t>(got, 0)));
    }
    close(sock);
    EXPECT_TRUE(closed);
    // The prefix matches any 2xx status, so an error answer before the close is still accepted.
    EXPECT_EQ(heard.find("HTTP/1.1 2"), std::string::npos) << heard;
}

TEST_F(ServerApi, AReplayThatRunsTooLongCostsOnlyItsWorker)
{
    // One millisecond is too short for the ten-minute script, and with a single worker nothing
    // else can take over its work.
    StartServer({"--rate-limit", "0", "--replay-limit", "1", "--workers", "1"});
    // The second round matters most: if the worker were not usable again after the first time-out,
    // the answer would be a different status from 422.
    for (int i = 0; i < 2; ++i) {
        auto answer = Post(Submission("ada", ReadText(TEN_MINUTES)).dump());
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 422) << answer->body;
    }
    auto table = client->Get("/api/scores");
    ASSERT_TRUE(table);
    // Neither run was ranked, and an empty table is an empty array.
    EXPECT_EQ(table->body, "[]");
}

}  // namespace
