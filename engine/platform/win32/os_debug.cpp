// Debugger output on Windows: OutputDebugStringA.
#include "engine/platform/os_debug.h"

#include "engine/platform/win32/windows_api.h"

void OsDebugOutput(const char* text)
{
    OutputDebugStringA(text);
}
