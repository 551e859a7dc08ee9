// A real drelk-server for the tests.
#include "server/tests/server_process.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>

// Runs the server program as a child process and looks into its database without asking it.
// ServerProcess spawns the program with its output on a pipe, waits for the line that names the
// port, and then holds the pid until Stop or Kill reaps the child. TestStore settles on SQLite or
// PostgreSQL in its constructor, turns that choice into server arguments, and later queries the
// same database itself. Declare the store before the server, so that the server is gone before a
// SQLite folder is deleted.
extern char** environ;

namespace {

// A loaded machine may take long to start a server; the test waits for its
// line, not for a fixed time.
constexpr int START_LIMIT_MS = 120000;

}  // namespace

// A test that leaves early on a failed assertion still ends its server here; after Stop or Kill
// this does nothing.
ServerProcess::~ServerProcess()
{
    Kill();
}

// Call this only while no child is held: pid is overwritten, and an earlier server could then no
// longer be stopped. After Kill the same object may be started again, and the port is read anew.
bool ServerProcess::Start(const std::vector<std::string>& args, const std::string& logPath,
                          std::string& error)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = "pipe";
        return false;
    }
    std::vector<std::string> all{"drelk-server", "--host", "127.0.0.1", "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of all, which must stay unchanged until posix_spawn
    // returns.
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    int spawned = posix_spawn(&pid, DRELK_SERVER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, a server that died early would never show as end of
    // input, and the wait would run to its deadline.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        // A failed spawn leaves pid unspecified; without the reset, Kill could signal an unrelated
        // process.
        pid = -1;
        error = "cannot start " DRELK_SERVER;
        return false;
    }
    std::string said;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(START_LIMIT_MS);
    // The line may arrive in pieces, so they are gathered up to the first newline. Polling for at
    // most a second at a time keeps the deadline checked while the server is silent.
    while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0) {
            continue;
        }
        char buffer[256];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        said.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    std::smatch match;
    if (!std::regex_search(said, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+))"))) {
        error = "the server did not start (its log: " + logPath + ")";
        Kill();
        return false;
    }
    port = std::stoi(match[1].str());
    return true;
}

int ServerProcess::Stop()
{
    // The check matters beyond the return value: kill with 0 or -1 would signal a whole group of
    // processes.
    if (pid <= 0) {
        return -1;
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::Kill()
{
    if (pid > 0) {
        kill(pid, SIGKILL);
        // Waiting for the end means that the old process is gone before a caller starts a new
        // server on the same store.
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

TestStore::TestStore(const std::string& name)
{
    const char* cluster = std::getenv("DRELK_TEST_POSTGRES");
    if (!cluster) {
        folder = (std::filesystem::temp_directory_path() /
                  ("drelk-server-test-" + std::to_string(getpid()) + "-" + name))
                     .string();
        std::filesystem::remove_all(folder);
        return;
    }
    // Unquoted, PostgreSQL folds the name to lower case; the connection
    // string must name it the same way.
    std::string database = "t_" + std::to_string(getpid()) + "_" + name;
    std::transform(database.begin(), database.end(), database.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    PGconn* admin = PQconnectdb(cluster);
    std::string create = "CREATE DATABASE " + database;
    PGresult* made = PQexec(admin, create.c_str());
    // This covers a failed connection too, as libpq reports a missing result as a fatal error. The
    // constructor does not throw, so a test checks Error() first.
    if (PQresultStatus(made) != PGRES_COMMAND_OK) {
        error = PQerrorMessage(admin);
    }
    PQclear(made);
    PQfinish(admin);
    // The name is appended as another keyword, so DRELK_TEST_POSTGRES must be in keyword=value
    // form, not a URI.
    conninfo = std::string(cluster) + " dbname=" + database;
}

TestStore::~TestStore()
{
    if (!folder.empty()) {
        std::filesystem::remove_all(folder);
    }
}

std::vector<std::string> TestStore::ServerArgs() const
{
    if (UsesPostgres()) {
        return {"--postgres", conninfo};
    }
    return {"--data", folder};
}

bool TestStore::DropOtherConnections() const
{
    PGconn* connection = PQconnectdb(conninfo.c_str());
    PGresult* dropped = PQexec(connection,
                               "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                               " WHERE datname = current_database() AND pid <> pg_backend_pid()");
    // Each session found gives one row, so the result is also false when nobody else was
    // connected.
    bool ok = PQresultStatus(dropped) == PGRES_TUPLES_OK && PQntuples(dropped) > 0;
    PQclear(dropped);
    PQfinish(connection);
    return ok;
}

std::vector<std::string> TestStore::KeptNames() const
{
    std::vector<std::string> names;
    if (UsesPostgres()) {
        PGconn* connection = PQconnectdb(conninfo.c_str());
        PGresult* rows = PQexec(connection, "SELECT name FROM runs");
        for (int row = 0; row < PQntuples(rows); ++row) {
            names.push_back(PQgetvalue(rows, row, 0));
        }
        PQclear(rows);
        PQfinish(connection);
        return names;
    }
    sqlite3* db = nullptr;
    std::string path = folder + "/scores.sqlite3";
    // Read-only mode makes a missing file an error instead of creating an empty database; the list
    // is then empty.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM runs", -1, &select, nullptr);
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return names;
}
