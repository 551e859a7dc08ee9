// Physical-memory status on Linux, from /proc/meminfo.
#include "engine/platform/os_memory.h"

#include <cstdio>
#include <cstring>

namespace {

// The value of one "Name:   123 kB" line of /proc/meminfo in bytes; 0 when the
// file or the line is missing.
size_t MemInfoBytes(const char* name)
{
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (file == nullptr) {
        return 0;
    }
    size_t bytes = 0;
    size_t nameLength = std::strlen(name);
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        unsigned long long kilobytes;
        if (std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':' &&
            std::sscanf(line + nameLength + 1, "%llu", &kilobytes) == 1) {
            bytes = static_cast<size_t>(kilobytes * 1024);
            break;
        }
    }
    std::fclose(file);
    return bytes;
}

}  // namespace

size_t OsTotalPhysicalMemory() { return MemInfoBytes("MemTotal"); }

size_t OsAvailablePhysicalMemory() { return MemInfoBytes("MemAvailable"); }
