// The operating system's physical-memory status: one definition per OS backend.
#pragma once

#include <cstddef>

// Bytes of physical memory installed; 0 when the system does not say. Called by
// TotalPhysicalMemory.
size_t OsTotalPhysicalMemory();

// Bytes of physical memory available to programs now; 0 when the system does not
// say. Called by AvailablePhysicalMemory.
size_t OsAvailablePhysicalMemory();
