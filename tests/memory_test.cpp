// Memory helpers: the zeroed allocation and its size check, the byte search and
// the physical-memory status.
#include "engine/runtime/memory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Memory, AllocZeroedGivesZeroBytesAndRefusesAWrappingSize)
{
    auto* block = static_cast<unsigned char*>(MemAllocZeroed(4, 8));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(block[i], 0) << i;
    }
    block = static_cast<unsigned char*>(MemRealloc(block, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(MemSet(block + 32, 0xAB, 32), block + 32);
    EXPECT_EQ(MemFindByte(block, 0xAB, 64), block + 32);
    EXPECT_EQ(MemFindByte(block, 0xAB, 32), nullptr);
    MemFree(block);

    EXPECT_EQ(MemAllocZeroed(SIZE_MAX / 2, 4), nullptr);  // would wrap to a small block
}

TEST(Memory, PhysicalMemoryIsReported)
{
    size_t total = TotalPhysicalMemory();
    size_t available = AvailablePhysicalMemory();
    EXPECT_GT(total, 0u);
    EXPECT_GT(available, 0u);
    EXPECT_LE(available, total);
}

}  // namespace
