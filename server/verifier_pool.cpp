// The verifying worker processes.
#include "server/verifier_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "server/pipe_io.h"
#include "server/verify_messages.h"

// Replays submitted runs in child processes, so a run that crashes or hangs its replay costs a
// worker and not the server. Check picks a free worker under the mutex, then lets Ask talk to it
// with the mutex released, so several runs can be replayed at once. Ask sends one request, reads
// one answer line, and replaces a worker that died, ran out of time or gave an unusable answer.
// Start has to come before the first Check, and the pool must not be destroyed while a Check is
// running.
extern char** environ;

namespace {

// Reads one line from fd by deadline; false on the end of the input, an
// error or the deadline.
bool ReadLine(int fd, std::chrono::steady_clock::time_point deadline, std::string& line,
              bool& timedOut)
{
    timedOut = false;
    line.clear();
    char buffer[512];
    for (;;) {
        // The time left is worked out again on every pass, so an answer that trickles in cannot
        // stretch the deadline. Less than a millisecond rounds down to zero and counts as timed
        // out.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            return false;
        }
        pollfd ready{fd, POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            timedOut = polled == 0;
            return false;
        }
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes mean that the worker closed its output, usually by ending. timedOut stays
        // false, so Ask reports a failure and not a slow run.
        if (n <= 0) {
            return false;
        }
        line.append(buffer, static_cast<size_t>(n));
        // Only the last byte is looked at, which relies on a worker sending one line for each
        // request and nothing after it.
        if (line.back() == '\n') {
            line.pop_back();
            return true;
        }
    }
}

}  // namespace

VerifierPool::VerifierPool(VerifierSettings settings) : settings(std::move(settings)) {}

VerifierPool::~VerifierPool()
{
    for (Worker& worker : workers) {
        Stop(worker);
    }
}

bool VerifierPool::Start(std::string& error)
{
    // A setting of 0 still gives one worker. The vector must not be resized later, because Check
    // holds a pointer into it while unlocked.
    workers.resize(static_cast<size_t>(std::max(settings.workers, 1)));
    for (Worker& worker : workers) {
        if (!Spawn(worker, error)) {
            // Workers already started stay in the vector, and the destructor ends them.
            return false;
        }
    }
    return true;
}

// The worker's fields are set only on success, and every failure closes the pipe ends opened so
// far. An old process must be stopped first, or its pid and descriptors would be overwritten.
bool VerifierPool::Spawn(Worker& worker, std::string& error)
{
    int toWorker[2];
    int fromWorker[2];
    // Close-on-exec, so that no other worker inherits these pipes; the two
    // ends the worker gets become its standard input and output.
    if (pipe2(toWorker, O_CLOEXEC) != 0) {
        error = std::string("cannot make a worker's pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(fromWorker, O_CLOEXEC) != 0) {
        error = std::string("cannot make a worker's pipe: ") + std::strerror(errno);
        close(toWorker[0]);
        close(toWorker[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toWorker[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromWorker[1], STDOUT_FILENO);
    std::string maxFrames = std::to_string(settings.maxFrames);
    std::string name = "drelk-server";
    std::string mode = "--verify-worker";
    std::string framesOption = "--max-frames";
    char* argv[] = {name.data(), mode.data(), framesOption.data(), maxFrames.data(), nullptr};
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, settings.program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toWorker[0]);
    // If the server kept this write end, a worker's death would not show as end of input and
    // ReadLine would wait for its deadline.
    close(fromWorker[1]);
    if (spawned != 0) {
        // posix_spawn returns the error number itself, so errno is not used here.
        error = settings.program + ": cannot start a verifying worker: " + std::strerror(spawned);
        close(toWorker[1]);
        close(fromWorker[0]);
        return false;
    }
    worker.pid = pid;
    worker.toWorker = toWorker[1];
    worker.fromWorker = fromWorker[0];
    return true;
}

void VerifierPool::Stop(Worker& worker)
{
    if (worker.pid > 0) {
        kill(worker.pid, SIGKILL);
        waitpid(worker.pid, nullptr, 0);
    }
    if (worker.toWorker >= 0) {
        close(worker.toWorker);
    }
    if (worker.fromWorker >= 0) {
        close(worker.fromWorker);
    }
    worker = Worker{};
}

RunCheck VerifierPool::Check(std::string_view runText)
{
    // An overlong run is turned away before it waits for a worker.
    if (runText.size() > VERIFY_REQUEST_MAX_BYTES) {
        return RefusedRun(RunRefusal::TooLong, "the run is too long");
    }
    Worker* worker = nullptr;
    {
        std::unique_lock lock(mutex);
        auto isFree = [](const Worker& candidate) { return !candidate.busy; };
        if (!freed.wait_for(lock, settings.queueLimit, [&] {
                return std::any_of(workers.begin(), workers.end(), isFree);
            })) {
            return RefusedRun(RunRefusal::Busy, "every verifier is busy: try again shortly");
        }
        // A free worker is certain to be found, since the lock has been held since the condition
        // was last seen true.
        worker = &*std::find_if(workers.begin(), workers.end(), isFree);
        worker->busy = true;
    }
    RunCheck check = Ask(*worker, runText);
    {
        std::lock_guard lock(mutex);
        worker->busy = false;
    }
    freed.notify_one();
    return check;
}

RunCheck VerifierPool::Ask(Worker& worker, std::string_view runText)
{
    std::string error;
    // A worker that died since its last run is replaced before it is asked.
    if (worker.pid <= 0 || waitpid(worker.pid, nullptr, WNOHANG) != 0) {
        // The wait has already reaped this process, so its number may belong to another one by
        // now. Clearing it makes Stop close the pipes without sending a signal.
        worker.pid = -1;
        Stop(worker);
        if (!Spawn(worker, error)) {
            return RefusedRun(RunRefusal::Failed, "the verifier could not start");
        }
    }
    // The clock starts after any replacement, so starting a new worker is not charged to the run.
    auto deadline = std::chrono::steady_clock::now() + settings.replayLimit;
    std::string answer;
    bool timedOut = false;
    RunCheck check;
    if (WriteAll(worker.toWorker, FormatVerifyRequest(runText)) &&
        ReadLine(worker.fromWorker, deadline, answer, timedOut) && ParseVerifyAnswer(answer, check)) {
        return check;
    }
    // The worker may still be replaying, or half an answer may sit in its pipe, which the next run
    // would read as its own. A new process with new pipes rules that out.
    Stop(worker);
    if (!Spawn(worker, error)) {
        // This run's verdict does not depend on the new worker; the next Ask on this slot tries
        // the start again.
        worker = Worker{};
    }
    if (timedOut) {
        return RefusedRun(RunRefusal::TooSlow, "the run's replay took longer than the server allows");
    }
    return RefusedRun(RunRefusal::Failed, "the run could not be replayed");
}
