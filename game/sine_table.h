// SineTable: sine of 1024 angle steps per turn, scaled by 4096.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t ANGLE_STEPS = 1024;
constexpr int32_t ANGLE_MASK = ANGLE_STEPS - 1;
constexpr int32_t ANGLE_QUARTER = ANGLE_STEPS / 4;

// SineTable[i] = (4096 * sin(2 pi i / 1024) + 0.5) truncated toward zero: the
// nearest integer for positive values, negative ones pulled toward zero.
extern const std::array<int16_t, ANGLE_STEPS> SineTable;

// sin and cos of angle a (0 to 1023), scaled by 4096. Direction a points
// (cos a, -sin a) on screen: 0 right, 256 up, 512 left, 768 down.
inline int32_t SineOf(int32_t angle) { return SineTable[angle & ANGLE_MASK]; }
inline int32_t CosineOf(int32_t angle) { return SineTable[(angle + ANGLE_QUARTER) & ANGLE_MASK]; }
