// Engine paths handed to Linux: the same text with '/' for every '\'.
#pragma once

#include <cstdint>

#include "engine/platform/os_file.h"

using SystemPath = char[OS_PATH_MAX_LENGTH + 1];

// Writes the system form of an engine path; false when the path is longer than
// OS_PATH_MAX_LENGTH, which fails the service as an over-long path does on Win32.
inline bool ToSystemPath(const char* enginePath, SystemPath& systemPath)
{
    for (uint32_t i = 0;; ++i) {
        if (i > OS_PATH_MAX_LENGTH) return false;
        const char c = enginePath[i];
        systemPath[i] = c == '\\' ? '/' : c;
        if (c == 0) return true;
    }
}
