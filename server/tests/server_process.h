// A real drelk-server for the tests: started as its own process on a free
// port of 127.0.0.1, its log in a file, stopped or killed by the test.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the server with args (after --port 0 --host 127.0.0.1) and waits
    // until it says its port; false with error when it does not.
    bool Start(const std::vector<std::string>& args, const std::string& logPath, std::string& error);
    // SIGTERM, and the exit status it ends with (-1 when it did not end well).
    int Stop();
    // SIGKILL: the server ends wherever it is.
    void Kill();

    int Port() const { return port; }

private:
    pid_t pid = -1;
    int port = 0;
};

// The store a test's server keeps its table in: a new SQLite folder, or a new
// database on the PostgreSQL cluster that DRELK_TEST_POSTGRES names.
class TestStore {
public:
    // name makes the folder or database; unique within one test program.
    explicit TestStore(const std::string& name);
    ~TestStore();
    bool UsesPostgres() const { return !conninfo.empty(); }
    // The server's arguments that choose this store.
    std::vector<std::string> ServerArgs() const;
    // PostgreSQL: ends every other session on the test's database, as a
    // restarted or failed-over database does; false when it cannot.
    bool DropOtherConnections() const;
    // The names of every kept entry, read from the database itself.
    std::vector<std::string> KeptNames() const;
    const std::string& Error() const { return error; }

private:
    std::string folder;
    std::string conninfo;
    std::string error;
};
