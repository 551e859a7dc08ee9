// Memory helpers: thin wrappers over the standard allocator and block functions,
// and the physical-memory status.
#pragma once

#include <cstddef>

// malloc.
void* MemAlloc(size_t size);
// count x size zero bytes; null when the product does not fit a size_t.
void* MemAllocZeroed(size_t count, size_t size);
// realloc.
void* MemRealloc(void* block, size_t size);
// free.
void MemFree(void* block);
// memcpy; returns dst.
void* MemCopy(void* dst, const void* src, size_t count);
// memmove; returns dst.
void* MemMove(void* dst, const void* src, size_t count);
// memset; returns dst.
void* MemSet(void* dst, int value, size_t count);
// memcmp.
int MemCompare(const void* a, const void* b, size_t count);
// The first byte equal to (unsigned char)byte within count bytes, or null.
const void* MemFindByte(const void* block, int byte, size_t count);

// Bytes of physical memory installed; 0 when the system does not say.
size_t TotalPhysicalMemory();
// Bytes of physical memory available now; 0 when the system does not say.
size_t AvailablePhysicalMemory();
