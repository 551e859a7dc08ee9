// SineTable: stated entries and the rounding rule for every entry.
#include <gtest/gtest.h>

#include <cmath>

#include "game/sine_table.h"

namespace {

TEST(SineTableTest, StatedEntries)
{
    EXPECT_EQ(SineTable[0], 0);
    EXPECT_EQ(SineTable[1], 25);
    EXPECT_EQ(SineTable[256], 4096);
    EXPECT_EQ(SineTable[512], 0);
    EXPECT_EQ(SineTable[513], -24);
    EXPECT_EQ(SineTable[768], -4095);
    EXPECT_EQ(CosineOf(768), 0);
    EXPECT_EQ(CosineOf(0), 4096);
    EXPECT_EQ(CosineOf(512), -4095);
}

// Every entry against the rounding rule evaluated in long double: the table is
// built in integers, so this is an independent oracle.

TEST(SineTableTest, EveryEntryFollowsTheRoundingRule)
{
    const long double pi = 3.141592653589793238462643383279502884L;
    for (int32_t i = 0; i < ANGLE_STEPS; ++i) {
        const long double value = 4096.0L * std::sin(2.0L * pi * i / 1024.0L) + 0.5L;
        EXPECT_EQ(SineTable[i], static_cast<int32_t>(std::trunc(value))) << "entry " << i;
    }
}

}  // namespace
