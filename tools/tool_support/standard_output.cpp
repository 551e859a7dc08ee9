// The end of a tool's standard output.
#include "tools/tool_support/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool CloseStandardOutput(std::string& reason)
{
    // A write that failed earlier left the error mark; the close reports what
    // was still buffered, and a descriptor that was never open.
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    if (!failedBefore && closed) {
        return true;
    }
    reason = errno != 0 ? std::strerror(errno) : "a write failed";
    return false;
}
