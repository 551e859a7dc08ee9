// The real server under load: 32 clients submit 2,000 runs. Killed with
// SIGKILL in the middle and started again, it loses no run it acknowledged;
// two servers on one PostgreSQL keep one table.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/tests/replay_oracle.h"
#include "server/tests/server_process.h"

namespace {

using nlohmann::json;

constexpr int CLIENTS = 32;
constexpr int RUNS = 2000;

// A fresh log for each server; a restarted server goes on in its log. The
// same tests run on SQLite and PostgreSQL at once: each process has its own.
std::string LogPath(const std::string& name)
{
    std::string path =
        (std::filesystem::path(DRELK_TEST_LOGS) / (name + "." + std::to_string(getpid()) + ".log")).string();
    std::filesystem::remove(path);
    return path;
}

// The servers the clients talk to; while one is being restarted, clients wait.
class Servers {
public:
    void SetPorts(std::vector<int> ports)
    {
        std::lock_guard lock(mutex);
        this->ports = std::move(ports);
        changed.notify_all();
    }
    void TakeDown()
    {
        std::lock_guard lock(mutex);
        ports.clear();
    }
    // The port for submission i, once a server is up.
    int PortFor(int i)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !ports.empty(); });
        return ports[static_cast<size_t>(i) % ports.size()];
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> ports;
};

struct LoadResult {
    std::vector<std::string> acknowledged;
    std::set<int64_t> ids;
    std::vector<std::string> failures;  // what the other submissions heard
};

// Runs the clients until RUNS submissions have been tried, each under a name
// of its own and each tried once; afterAcknowledged runs (once) on the thread
// that saw that many acknowledgements.
LoadResult SubmitUnderLoad(Servers& servers, const std::string& run, int killAfter,
                           const std::function<void()>& atKill)
{
    LoadResult result;
    std::mutex mutex;
    std::atomic<int> next{0};
    std::atomic<bool> killed{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&] {
            for (int i = next++; i < RUNS; i = next++) {
                std::string name = "r";
                name += std::to_string(i);
                httplib::Client client("127.0.0.1", servers.PortFor(i));
                client.set_read_timeout(300, 0);
                auto answer = client.Post("/api/runs", json{{"name", name}, {"run", run}}.dump(),
                                          "application/json");
                std::lock_guard lock(mutex);
                if (!answer) {
                    result.failures.push_back(name + ": " + httplib::to_string(answer.error()));
                } else if (answer->status != 201) {
                    result.failures.push_back(name + ": " + std::to_string(answer->status) + " " + answer->body);
                } else {
                    result.acknowledged.push_back(name);
                    result.ids.insert(json::parse(answer->body)["id"].get<int64_t>());
                    if (static_cast<int>(result.acknowledged.size()) == killAfter && !killed.exchange(true)) {
                        atKill();
                    }
                }
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    return result;
}

// Every acknowledged run is kept, and no run is kept twice.
void ExpectKeptOnce(const TestStore& store, const LoadResult& result)
{
    std::vector<std::string> kept = store.KeptNames();
    std::set<std::string> unique(kept.begin(), kept.end());
    EXPECT_EQ(unique.size(), kept.size()) << "a run was kept twice";
    size_t lost = 0;
    for (const std::string& name : result.acknowledged) {
        lost += unique.count(name) == 0;
    }
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(result.ids.size(), result.acknowledged.size()) << "an id was given twice";
}

TEST(ServerLoad, AKilledServerLosesNoAcknowledgedRun)
{
    TestStore store("killed");
    ASSERT_EQ(store.Error(), "");
    std::vector<std::string> args = store.ServerArgs();
    args.insert(args.end(), {"--rate-limit", "0", "--workers", "2"});
    ServerProcess server;
    std::string error;
    std::string log = LogPath("load_killed");
    ASSERT_TRUE(server.Start(args, log, error)) << error;
    Servers servers;
    servers.SetPorts({server.Port()});
    std::string run = ReadText(std::string(DRELK_TEST_DATA) + "/scripts/golden_crash_restart.txt");
    bool restarted = false;
    LoadResult result = SubmitUnderLoad(servers, run, RUNS / 4, [&] {
        servers.TakeDown();
        server.Kill();
        restarted = server.Start(args, log, error);
        servers.SetPorts({restarted ? server.Port() : 0});
    });
    ASSERT_TRUE(restarted) << error;
    EXPECT_EQ(server.Stop(), 0);
    // Most submissions went through; the ones in flight at the kill may not.
    EXPECT_GT(result.acknowledged.size(), RUNS * 3 / 4u);
    ExpectKeptOnce(store, result);
}

TEST(ServerLoad, TwoServersOnOnePostgresKeepOneTable)
{
    TestStore store("shared");
    if (!store.UsesPostgres()) {
        GTEST_SKIP() << "two servers share a table only on PostgreSQL";
    }
    ASSERT_EQ(store.Error(), "");
    std::vector<std::string> args = store.ServerArgs();
    args.insert(args.end(), {"--rate-limit", "0", "--workers", "1"});
    ServerProcess first;
    ServerProcess second;
    std::string error;
    ASSERT_TRUE(first.Start(args, LogPath("load_shared_1"), error)) << error;
    ASSERT_TRUE(second.Start(args, LogPath("load_shared_2"), error)) << error;
    Servers servers;
    servers.SetPorts({first.Port(), second.Port()});
    std::string run = ReadText(std::string(DRELK_TEST_DATA) + "/scripts/golden_crash_restart.txt");
    LoadResult result = SubmitUnderLoad(servers, run, -1, [] {});
    EXPECT_EQ(result.acknowledged.size(), static_cast<size_t>(RUNS))
        << result.failures.size() << " failed, the first: " << result.failures.front();
    ExpectKeptOnce(store, result);
    // Both servers show the same table.
    httplib::Client one("127.0.0.1", first.Port());
    httplib::Client two("127.0.0.1", second.Port());
    auto fromOne = one.Get("/api/scores?limit=100");
    auto fromTwo = two.Get("/api/scores?limit=100");
    ASSERT_TRUE(fromOne && fromTwo);
    EXPECT_EQ(json::parse(fromOne->body).size(), 100u);
    EXPECT_EQ(fromOne->body, fromTwo->body);
    EXPECT_EQ(first.Stop(), 0);
    EXPECT_EQ(second.Stop(), 0);
}

}  // namespace
