// The verifying workers beside the request threads: each a process of its
// own running this program as a worker, so that replays run in parallel
// (the game's state is global to a process) and a replay that runs too long
// or fails takes down only its worker, which is replaced.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/run_check.h"

struct VerifierSettings {
    std::string program;  // this program, started with --verify-worker
    int32_t workers = 1;
    int32_t maxFrames = 0;                   // the longest run replayed
    std::chrono::milliseconds replayLimit{};  // the longest a replay may take
    std::chrono::milliseconds queueLimit{};   // the longest a run waits for a worker
};

class VerifierPool {
public:
    explicit VerifierPool(VerifierSettings settings);
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    // Starts the workers; false with error when one cannot be started.
    bool Start(std::string& error);

    // Checks a run in the next free worker; safe from any number of threads.
    RunCheck Check(std::string_view runText);

private:
    struct Worker {
        pid_t pid = -1;
        int toWorker = -1;
        int fromWorker = -1;
        bool busy = false;
    };
    bool Spawn(Worker& worker, std::string& error);
    void Stop(Worker& worker);
    RunCheck Ask(Worker& worker, std::string_view runText);

    VerifierSettings settings;
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<Worker> workers;
};
