// drelk-server's command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ServerOptions {
    std::string host = "127.0.0.1";
    int32_t port = 8080;  // 0: any free port, said on standard output
    std::string dataFolder = "drelk-data";  // the SQLite store's folder
    std::string postgres;                   // a libpq connection string: PostgreSQL instead
    std::string pageFolder;                 // the page's files; none served when empty
    int32_t workers = 0;                    // verifying processes; 0: one per core
    int32_t maxFrames = 108000;             // an hour of play at 30 frames a second
    int32_t replayLimitMs = 5000;
    int32_t submissionsPerMinute = 12;  // per address; 0: no limit
    bool behindProxy = false;
    bool verifyWorker = false;  // run as a verifying worker (the server starts these)
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name; false with error naming the
// bad one.
bool ParseServerOptions(const std::vector<std::string_view>& args, ServerOptions& options,
                        std::string& error);

// The text --help prints.
std::string_view ServerUsage();
