// Sends games to the score server one after another on a thread of its own,
// so that the game never waits on the network. Each submission says exactly
// one line: the rank the server gave, or why there is none.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "capture/run.h"

class ScoreSubmitter {
public:
    using SayFunction = std::function<void(const std::string& line)>;

    // server: a base URL that IsScoreServerUrl accepts; player: a valid name.
    // say is called on the submitter's thread, one call at a time.
    ScoreSubmitter(const std::string& server, const std::string& player, SayFunction say);
    // Without Finish, what is still under way is dropped without a word.
    ~ScoreSubmitter();
    ScoreSubmitter(const ScoreSubmitter&) = delete;
    ScoreSubmitter& operator=(const ScoreSubmitter&) = delete;

    // Queues the run, as its run code, and returns at once.
    void Submit(const RecordedRun& run);
    // No more runs come: waits at most wait for the submissions queued and
    // under way, then gives up on the rest, each with its failure line.
    void Finish(std::chrono::milliseconds wait);

private:
    struct Shared;
    // The thread: sends what is queued until Finish, or until it is given up.
    static void Work(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared;
};
