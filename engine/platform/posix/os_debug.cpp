// Debugger output on Linux: there is no debugger channel, so the text goes to
// the standard error stream, where a debugger or a terminal shows it.
#include "engine/platform/os_debug.h"

#include <cstdio>

void OsDebugOutput(const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
}
