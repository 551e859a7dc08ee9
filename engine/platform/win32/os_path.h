// Engine paths handed to Windows: the system takes them as they are, once they
// are known to respect the engine's length limit.
#pragma once

#include <cstring>

#include "engine/platform/os_file.h"
#include "engine/platform/win32/windows_api.h"

// False for a path longer than OS_PATH_MAX_LENGTH, which the services refuse as
// the other platforms do.
inline bool FitsEnginePath(const char* path)
{
    return std::strlen(path) <= OS_PATH_MAX_LENGTH;
}
