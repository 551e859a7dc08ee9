// The end of the replay tool's standard output: text lost anywhere is an error,
// also when the loss happened long before the close, which then succeeds.
#include "tools/tool_support/standard_output.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// In a child process: more than the buffer holds goes to a full disk (the
// write fails there and then), then standard output moves to /dev/null, so the
// close itself succeeds. Exit status 0 when the loss is reported.
void LoseAnEarlyWriteThenClose()
{
    const int full = open("/dev/full", O_WRONLY);
    const int empty = open("/dev/null", O_WRONLY);
    if (full < 0 || empty < 0 || dup2(full, STDOUT_FILENO) < 0) {
        _exit(3);
    }
    const std::string text(1 << 20, 'x');
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (dup2(empty, STDOUT_FILENO) < 0) {
        _exit(3);
    }
    std::string reason;
    _exit(CloseStandardOutput(reason) ? 1 : 0);
}

TEST(StandardOutput, AWriteThatFailedBeforeTheCloseIsAnError)
{
    EXPECT_EXIT(LoseAnEarlyWriteThenClose(), testing::ExitedWithCode(0), "");
}

}  // namespace
#endif
