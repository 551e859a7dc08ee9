// The score server's two hot paths. Verification: a ten-minute run checked as
// the server's workers check it (the game step alone, no picture), beside the
// same run replayed with its pictures, as the replay tool plays it. The
// table: GET /api/scores from the server's own HTTP front on a SQLite store of
// 1,000 entries, beside a static file from the same server (the HTTP
// library's floor).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "capture/run.h"
#include "replay/replay_session.h"
#include "server/http_front.h"
#include "server/run_check.h"

namespace {

// At 30 frames a second, 18,000 frames are 600 seconds.
constexpr int32_t TEN_MINUTES_FRAMES = 18000;
constexpr int32_t TABLE_ENTRIES = 1000;

// Returns the script's bytes unchanged. A file that can't be opened gives an empty string rather
// than an error, so a failure first shows when the caller checks or parses the text.
std::string TenMinuteRun()
{
    std::ifstream file(std::string(REPLAY_SCRIPTS) + "/play_10min.txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void BM_Verify_TenMinuteRun(benchmark::State& state)
{
    std::string run = TenMinuteRun();
    for (auto _ : state) {
        RunCheck check = CheckRun(run, TEN_MINUTES_FRAMES * 2);
        // A refusal ends the benchmark with its reason, as the time of a refused run would not be
        // that of a full check.
        if (check.refusal != RunRefusal::None) {
            state.SkipWithError(check.why.c_str());
            return;
        }
        benchmark::DoNotOptimize(check.game.score);
    }
    state.counters["runs_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Verify_TenMinuteRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayWithPictures_TenMinuteRun(benchmark::State& state)
{
    RecordedRun run;
    ScriptError error;
    if (!ParseRun(TenMinuteRun(), run, error)) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    // Each pass builds a new session, so every replay starts afresh and the set-up is part of the
    // time.
    for (auto _ : state) {
        ReplaySession session;
        std::vector<ScriptEvent> events;
        size_t next = 0;
        // The last event's frame is included: a last event at frame 17,999 makes 18,000 frames.
        // back() needs at least one event.
        for (int32_t frame = 0; frame <= run.events.back().frame; ++frame) {
            events.clear();
            // Gathers every event of this frame, which may be none or several. The events must be
            // in frame order: one with an earlier frame than its predecessor would never match,
            // and would hold back all that follow it.
            while (next < run.events.size() && run.events[next].frame == frame) {
                events.push_back(run.events[next++]);
            }
            session.RunFrame(events);
        }
        benchmark::DoNotOptimize(session.FrameBuffer());
    }
    state.counters["runs_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayWithPictures_TenMinuteRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The server's HTTP front on a filled SQLite store, listening on a free port
// of 127.0.0.1 for as long as the benchmark runs.
class BenchServer {
public:
    BenchServer()
        : folder(std::filesystem::temp_directory_path() / ("drelk-server-bench-" + std::to_string(getpid()))),
          submissions(0, 1)
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "page");
        // The temporary stream closes at the end of the statement, so the page is complete on disk
        // before the server starts.
        std::ofstream(folder / "page" / "index.html") << std::string(2000, 'x');
        store = OpenSqliteStore((folder / "data").string(), error);
        for (int32_t i = 0; store && i < TABLE_ENTRIES; ++i) {
            int64_t id = 0;
            int64_t rank = 0;
            // Names repeat after 97 entries, but scores don't: 7919 shares no factor with 5000, so
            // the 1,000 scores differ and arrive unsorted (0, 2919, 838, ...).
            store->Add({"player" + std::to_string(i % 97), (i * 7919) % 5000, i % 300, "10 down escape\n"},
                       id, rank, error);
        }
        // Leaves port at 0, which GetRepeatedly reports along with error, and listener without a
        // thread, which the destructor allows for.
        if (!store) {
            return;
        }
        ServerOptions options;
        options.pageFolder = (folder / "page").string();
        context = std::make_unique<ApiContext>(ApiContext{*store, verifier, submissions, false});
        ConfigureHttp(server, options, *context, error);
        server.set_logger([](const httplib::Request&, const httplib::Response&) {});
        // Binding on this thread sets port before the constructor returns; only the accept loop
        // runs on the listener.
        port = BindHttp(server, "127.0.0.1", 0);
        listener = std::thread([this] { server.listen_after_bind(); });
    }
    ~BenchServer()
    {
        // stop() makes listen_after_bind return, so the join can finish. The thread uses server
        // through this, so it must end before the members are destroyed.
        server.stop();
        if (listener.joinable()) {
            listener.join();
        }
        std::filesystem::remove_all(folder);
    }
    int port = 0;
    std::string error;

private:
    std::filesystem::path folder;
    std::unique_ptr<ScoreStore> store;
    VerifierPool verifier{VerifierSettings{}};
    RateLimiter submissions;
    // Declared after the store, verifier and submissions it is built from, so it is destroyed
    // before them.
    std::unique_ptr<ApiContext> context;
    httplib::Server server;
    std::thread listener;
};

void GetRepeatedly(benchmark::State& state, const std::string& path)
{
    BenchServer bench;
    if (bench.port <= 0) {
        state.SkipWithError(("the server did not start: " + bench.error).c_str());
        return;
    }
    httplib::Client client("127.0.0.1", bench.port);
    // Requests reuse one connection, which keeps the cost of connecting out of each pass.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        auto answer = client.Get(path);
        // An answer without a response tests false, so it must be tested before its status is
        // read.
        if (!answer || answer->status != 200) {
            state.SkipWithError("a request failed");
            return;
        }
        benchmark::DoNotOptimize(answer->body.size());
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Get_ScoresTop10(benchmark::State& state)
{
    GetRepeatedly(state, "/api/scores");
}
// Real time counts here because the server answers on other threads, whose work the benchmark
// thread's CPU time would miss.
BENCHMARK(BM_Get_ScoresTop10)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Get_ScoresTop100(benchmark::State& state)
{
    GetRepeatedly(state, "/api/scores?limit=100");
}
BENCHMARK(BM_Get_ScoresTop100)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Get_StaticFile(benchmark::State& state)
{
    GetRepeatedly(state, "/index.html");
}
BENCHMARK(BM_Get_StaticFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
