// Memory helpers over the standard allocator and block functions.
#include "engine/runtime/memory.h"

#include <cstdlib>
#include <cstring>

#include "engine/platform/os_memory.h"

// Forwards the engine's allocation and block calls to the C library and the memory totals to the
// platform layer, with no state of its own; since every block comes from malloc or realloc, it is
// released with MemFree.
void* MemAlloc(size_t size) { return std::malloc(size); }

void* MemAllocZeroed(size_t count, size_t size)
{
    // The zero test must come first, as the division needs a non-zero size. With a 32-bit size_t,
    // 0x10000 items of 0x10000 bytes are refused because 0xFFFFFFFF / 0x10000 is 0xFFFF.
    if (size != 0 && count > ~size_t{0} / size) {
        return nullptr;  // count x size would wrap to a smaller block
    }
    void* block = std::malloc(count * size);
    if (block != nullptr) {
        std::memset(block, 0, count * size);
    }
    return block;
}

// On failure realloc returns null and leaves the old block allocated, so a caller must keep the
// old pointer until it has checked the result.
void* MemRealloc(void* block, size_t size) { return std::realloc(block, size); }
void MemFree(void* block) { std::free(block); }
void* MemCopy(void* dst, const void* src, size_t count) { return std::memcpy(dst, src, count); }
void* MemMove(void* dst, const void* src, size_t count) { return std::memmove(dst, src, count); }
void* MemSet(void* dst, int value, size_t count) { return std::memset(dst, value, count); }
int MemCompare(const void* a, const void* b, size_t count) { return std::memcmp(a, b, count); }
const void* MemFindByte(const void* block, int byte, size_t count) { return std::memchr(block, byte, count); }
size_t TotalPhysicalMemory() { return OsTotalPhysicalMemory(); }
size_t AvailablePhysicalMemory() { return OsAvailablePhysicalMemory(); }
