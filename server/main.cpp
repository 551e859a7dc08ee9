// drelk-server: ranks only the runs it has replayed. Keeps the table in
// SQLite or PostgreSQL, serves the game's page and the API.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "drelk_version.h"
#include "server/http_front.h"
#include "server/server_options.h"
#include "server/verify_worker.h"

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int32_t POSTGRES_CONNECTIONS = 8;
constexpr auto QUEUE_LIMIT = std::chrono::seconds(30);
// Submissions one address may send at once before its rate applies.
constexpr int32_t SUBMISSION_BURST = 10;

int Fail(int status, const std::string& message)
{
    std::fprintf(stderr, "drelk-server: %s\n", message.c_str());
    return status;
}

// This program's own file, which the verifying workers run.
std::string OwnProgram()
{
    std::vector<char> path(4096);
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : std::string();
}

std::unique_ptr<ScoreStore> OpenStore(const ServerOptions& options, std::string& error)
{
    if (!options.postgres.empty()) {
        return OpenPostgresStore(options.postgres, POSTGRES_CONNECTIONS, error);
    }
    return OpenSqliteStore(options.dataFolder, error);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    ServerOptions options;
    std::string error;
    if (!ParseServerOptions(args, options, error)) {
        return Fail(EXIT_BAD_ARGUMENTS, error);
    }
    if (options.help) {
        std::fputs(ServerUsage().data(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("drelk-server " DRELK_VERSION);
        return 0;
    }
    if (options.verifyWorker) {
        return RunVerifyWorker(options.maxFrames);
    }

    // A worker or client that goes away mid-write is an error answer, not a
    // signal. SIGINT and SIGTERM are taken by one thread, which stops the
    // server; every thread started after this inherits the mask.
    signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<ScoreStore> store = OpenStore(options, error);
    if (!store) {
        return Fail(EXIT_FAILED, error);
    }
    unsigned cores = std::thread::hardware_concurrency();
    VerifierPool verifier({OwnProgram(), options.workers > 0 ? options.workers : static_cast<int32_t>(cores ? cores : 1),
                           options.maxFrames, std::chrono::milliseconds(options.replayLimitMs),
                           QUEUE_LIMIT});
    if (!verifier.Start(error)) {
        return Fail(EXIT_FAILED, error);
    }
    RateLimiter submissions(options.submissionsPerMinute, SUBMISSION_BURST);
    ApiContext context{*store, verifier, submissions, options.behindProxy};
    httplib::Server server;
    if (!ConfigureHttp(server, options, context, error)) {
        return Fail(EXIT_BAD_ARGUMENTS, error);
    }
    int port = BindHttp(server, options.host, options.port);
    if (port <= 0) {
        return Fail(EXIT_FAILED, "cannot listen on " + options.host + ":" + std::to_string(options.port));
    }
    std::printf("drelk-server: listening on http://%s:%d\n", options.host.c_str(), port);
    std::fflush(stdout);

    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    });
    bool listened = server.listen_after_bind();
    // Listening ended without a signal: wake the stopping thread so it ends.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return listened ? 0 : Fail(EXIT_FAILED, "the server stopped listening");
}
