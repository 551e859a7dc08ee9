// The proof of a kept run by the replay tool, on POSIX systems.
#include "app/keep/run_verifier.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

// The replay tool beside the game, where both are installed; in the build
// tree, where the build put it.
std::string ReplayToolPath()
{
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string beside(self, static_cast<size_t>(length));
        beside = beside.substr(0, beside.rfind('/') + 1) + "drelk-replay";
        if (access(beside.c_str(), X_OK) == 0) {
            return beside;
        }
    }
    return DRELK_REPLAY_BUILD_PATH;
}

}  // namespace

bool ReplayProvesEntry(const std::string& path)
{
    static const std::string tool = ReplayToolPath();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Its verdict is its exit status; what it says is not the player's concern.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* arguments[] = {tool.c_str(), "--verify", "--input", path.c_str(), nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, tool.c_str(), &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
