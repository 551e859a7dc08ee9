// Fixed: the renderer's 16.16 arithmetic.
#include "engine/base/fixed.h"

#include <gtest/gtest.h>

namespace {

// Checks multiply, divide and add on raw 16.16 values, where the low 16 bits are the fraction and
// ONE stands for 1.0. Expected results are exact integers, so a rounding change of a single
// fraction bit fails.
constexpr int32_t ONE = 65536;

TEST(Fixed, MultiplyIsTheTruncatedMagnitudeProductWithItsSign)
{
    struct Case {
        int32_t a, b, product;
    };
    const Case cases[] = {
        {ONE * 3 / 2, -2 * ONE, -3 * ONE},
        {ONE / 2, ONE / 2, ONE / 4},
        {-ONE / 2, 3 * ONE, -3 * ONE / 2},
        {-ONE / 2, -ONE / 2, ONE / 4},
        {1, 1, 0},     // below the last fraction bit
        {-1, 1, 0},    // truncated toward zero, not down
        {0x7FFFFFFF, 2 * ONE, 0x7FFFFFFE},  // kept to 31 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedMultiply(Fixed::FromRaw(c.a), Fixed::FromRaw(c.b)).raw, c.product)
            << c.a << " x " << c.b;
    }
}

TEST(Fixed, DivideGoesThroughFloatsAndTruncates)
{
    // 128 / 320 is 0.4, and 0.4 x 65536 = 26214.4 drops to 26214 (0x6666). The negative quotient
    // below, -21845.33, goes toward zero to -21845, not down to -21846.
    EXPECT_EQ(FixedDivide(Fixed::FromInt(128), Fixed::FromInt(320)).raw, 0x6666);
    EXPECT_EQ(FixedDivide(Fixed::FromInt(88), Fixed::FromInt(240)).raw, 0x5DDD);
    EXPECT_EQ(FixedDivide(Fixed::FromInt(-1), Fixed::FromInt(3)).raw, -21845);
    EXPECT_DEATH(FixedDivide(Fixed::FromInt(1), Fixed::FromRaw(0)), "assertion failed");
}

TEST(Fixed, AddWrapsLikeTheRawIntegers)
{
    Fixed f = Fixed::FromInt(2);
    f += Fixed::FromRaw(ONE / 2);
    EXPECT_EQ(f.raw, 5 * ONE / 2);
}

}  // namespace
