// Physical-memory status on Windows, from GlobalMemoryStatus.
#include "engine/platform/os_memory.h"

#include "engine/platform/win32/windows_api.h"

namespace {

// Queries the system afresh on each call, so total and available come from separate snapshots. The
// structure's size must be set before the call.
MEMORYSTATUS MemoryStatus()
{
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    return status;
}

}  // namespace

size_t OsTotalPhysicalMemory()
{
    return MemoryStatus().dwTotalPhys;
}

size_t OsAvailablePhysicalMemory()
{
    return MemoryStatus().dwAvailPhys;
}
