// The score server's client thread.
#include "app/score/score_submitter.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "app/score/score_answer.h"
#include "app/score/score_post.h"
#include "app/score_server_url.h"
#include "capture/run_code.h"

namespace {

// After giving up, how long the request has to notice and let go of the
// network before the program goes on ending.
constexpr std::chrono::seconds LETTING_GO{2};

}  // namespace

// What the caller and the thread share; the thread keeps it alive after a
// caller that gave up on it has gone.
struct ScoreSubmitter::Shared {
    std::string server;
    std::string apiUrl;
    std::string player;
    SayFunction say;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<RecordedRun> waiting;
    bool started = false;     // the thread runs
    bool busy = false;        // a submission is under way
    bool closing = false;     // no more runs come
    bool threadDone = false;  // the thread has nothing left to do
    std::atomic<bool> abandoned = false;  // nothing more is said
};

namespace {

std::string SubmitOne(const std::string& server, const std::string& apiUrl, const std::string& player,
                      const RecordedRun& run, const std::atomic<bool>& abandoned)
{
    std::string code;
    std::string error;
    if (!EncodeRunCode(run, code, error)) {
        return FailureLine(error);
    }
    ScoreAnswer answer;
    if (!PostScoreJson(apiUrl, SubmissionJson(player, code), abandoned, answer, error)) {
        return FailureLine(error);
    }
    return AnswerLine(server, answer);
}

}  // namespace

void ScoreSubmitter::Work(std::shared_ptr<Shared> shared)
{
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] { return !shared->waiting.empty() || shared->closing; });
        if (shared->waiting.empty() || shared->abandoned) {
            shared->threadDone = true;
            shared->changed.notify_all();
            return;
        }
        const RecordedRun run = std::move(shared->waiting.front());
        shared->waiting.pop_front();
        shared->busy = true;
        lock.unlock();
        const std::string line = SubmitOne(shared->server, shared->apiUrl, shared->player, run, shared->abandoned);
        lock.lock();
        shared->busy = false;
        // Under the lock: once Finish has given up, the thread says nothing more.
        if (!shared->abandoned) {
            shared->say(line);
        }
        shared->changed.notify_all();
    }
}

ScoreSubmitter::ScoreSubmitter(const std::string& server, const std::string& player, SayFunction say)
    : shared(std::make_shared<Shared>())
{
    shared->server = server;
    shared->apiUrl = ScoreApiUrl(server, "/api/runs");
    shared->player = player;
    shared->say = std::move(say);
}

ScoreSubmitter::~ScoreSubmitter()
{
    std::lock_guard lock(shared->mutex);
    shared->closing = true;
    shared->abandoned = true;
    shared->changed.notify_all();
}

void ScoreSubmitter::Submit(const RecordedRun& run)
{
    std::lock_guard lock(shared->mutex);
    if (shared->closing) {
        return;
    }
    shared->waiting.push_back(run);
    if (!shared->started) {
        // Detached: a request that outlives Finish must not hold up the program's end.
        std::thread(Work, shared).detach();
        shared->started = true;
    }
    shared->changed.notify_all();
}

void ScoreSubmitter::Finish(std::chrono::milliseconds wait)
{
    std::unique_lock lock(shared->mutex);
    shared->closing = true;
    shared->changed.notify_all();
    if (!shared->started || shared->changed.wait_for(lock, wait, [&] { return shared->threadDone; })) {
        return;
    }
    shared->abandoned = true;
    const size_t left = shared->waiting.size() + (shared->busy ? 1 : 0);
    shared->waiting.clear();
    for (size_t i = 0; i < left; ++i) {
        shared->say(FailureLine("the program ended before the server answered"));
    }
    shared->changed.wait_for(lock, LETTING_GO, [&] { return shared->threadDone; });
}
