// Debugger output on Windows: OutputDebugStringA, and the standard error stream
// too while no debugger is attached, so that a console run shows the text as
// the other platforms do.
#include "engine/platform/os_debug.h"

#include <cstdio>

#include "engine/platform/win32/windows_api.h"

void OsDebugOutput(const char* text)
{
    OutputDebugStringA(text);
    if (!IsDebuggerPresent()) {
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}
