// Fixed: the signed 16.16 fixed-point number of scaled drawing and of text
// conversion.
#pragma once

#include <cstdint>

#include "engine/base/engine_assert.h"

struct Fixed {
    int32_t raw = 0;  // value x 65536

    static constexpr Fixed FromRaw(int32_t raw)
    {
        Fixed f;
        f.raw = raw;
        return f;
    }
    static constexpr Fixed FromInt(int32_t n)
    {
        return FromRaw(static_cast<int32_t>(static_cast<uint32_t>(n) << 16));
    }

    constexpr Fixed& operator+=(Fixed other)
    {
        raw = static_cast<int32_t>(static_cast<uint32_t>(raw) + static_cast<uint32_t>(other.raw));
        return *this;
    }

    friend constexpr bool operator==(Fixed a, Fixed b) { return a.raw == b.raw; }
};

// The magnitude product from 16-bit halves, truncated toward zero and kept to
// 31 bits, then given the sign of the true product.
constexpr Fixed FixedMultiply(Fixed a, Fixed b)
{
    uint32_t magA = a.raw < 0 ? 0u - static_cast<uint32_t>(a.raw) : static_cast<uint32_t>(a.raw);
    uint32_t magB = b.raw < 0 ? 0u - static_cast<uint32_t>(b.raw) : static_cast<uint32_t>(b.raw);
    uint32_t aLow = magA & 0xFFFF, aHigh = magA >> 16;
    uint32_t bLow = magB & 0xFFFF, bHigh = magB >> 16;
    uint32_t product = ((aLow * bLow) >> 16) + aLow * bHigh + aHigh * bLow +
                       (((aHigh * bHigh) & 0xFFFF) << 16);
    product &= 0x7FFFFFFF;
    bool negative = (a.raw < 0) != (b.raw < 0);
    return Fixed::FromRaw(negative ? -static_cast<int32_t>(product) : static_cast<int32_t>(product));
}

// Through single-precision floats, truncated toward zero. Division by zero is a
// programming error.
inline Fixed FixedDivide(Fixed a, Fixed b)
{
    TOVI_ASSERT(b.raw != 0);
    float quotient = (static_cast<float>(a.raw) / 65536.0f) / (static_cast<float>(b.raw) / 65536.0f);
    return Fixed::FromRaw(static_cast<int32_t>(quotient * 65536.0f));
}
