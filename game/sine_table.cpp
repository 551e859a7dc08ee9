// The sine table, computed at compile time in integer arithmetic.
#include "game/sine_table.h"

namespace {

// Integers rather than the platform's floating-point sine, whose last bits may
// differ between libraries. 30 fractional bits leave an error below 1e-6 of
// the 4096 scale, far inside the 0.0067 that separates the nearest table value
// from a rounding boundary, so every entry is exact.
constexpr int32_t FRACTION_BITS = 30;
constexpr uint64_t ONE = uint64_t{1} << FRACTION_BITS;
constexpr uint64_t PI_Q61 = 0x6487ED5110B4611AULL;  // pi * 2^61

// sin(2 pi i / 1024) for i = 0 to 256 (the first quarter), in 30-bit fixed
// point, from its Taylor series.
constexpr uint64_t QuarterSine(int32_t i)
{
    const uint64_t x = ((PI_Q61 / 512) * static_cast<uint64_t>(i)) >> (61 - FRACTION_BITS);
    const uint64_t xSquared = (x * x) >> FRACTION_BITS;
    uint64_t sum = x;
    uint64_t term = x;
    bool subtract = true;
    for (uint64_t k = 1; term != 0; ++k, subtract = !subtract) {
        term = ((term * xSquared) >> FRACTION_BITS) / ((2 * k) * (2 * k + 1));
        sum = subtract ? sum - term : sum + term;
    }
    return sum;
}

constexpr std::array<int16_t, ANGLE_STEPS> MakeSineTable()
{
    constexpr uint64_t HALF_UNIT = ONE / 4096 / 2;  // 0.5 on the 4096 scale
    constexpr int32_t UNIT_SHIFT = FRACTION_BITS - 12;
    std::array<int16_t, ANGLE_STEPS> table{};
    for (int32_t i = 0; i < ANGLE_STEPS / 2; ++i) {
        const int32_t q = i <= ANGLE_QUARTER ? i : ANGLE_STEPS / 2 - i;
        const uint64_t magnitude = QuarterSine(q);
        // Positive half: + 0.5, then truncate.
        table[i] = static_cast<int16_t>((magnitude + HALF_UNIT) >> UNIT_SHIFT);
        // Negative half: -m + 0.5 truncated toward zero is -(floor(m - 0.5)), or 0.
        const uint64_t pulled = magnitude >= HALF_UNIT ? (magnitude - HALF_UNIT) >> UNIT_SHIFT : 0;
        table[i + ANGLE_STEPS / 2] = static_cast<int16_t>(-static_cast<int32_t>(pulled));
    }
    return table;
}

}  // namespace

constinit const std::array<int16_t, ANGLE_STEPS> SineTable = MakeSineTable();
