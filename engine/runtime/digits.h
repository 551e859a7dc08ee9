// The digit writer shared by the number-to-text conversions and the formatter.
#pragma once

#include <cstdint>

// The most digits a 32-bit value takes in any base (32 in base 2).
inline constexpr int32_t DIGITS_MAX = 32;

// Writes the digits of value in base 2..36, most significant first, so that the
// last digit sits just before end; returns the first digit. Zero is "0". Digits
// above 9 start at letterA ('a' or 'A'). Bases 10, 16 and 8 get their own loops
// so that the compiler turns the division into a multiply or a shift.
template <typename Char>
Char* WriteDigitsBefore(Char* end, uint32_t value, uint32_t base, char letterA)
{
    auto digit = [letterA](uint32_t d) {
        return static_cast<Char>(d < 10 ? '0' + d : letterA + (d - 10));
    };
    if (base == 10) {
        do {
            *--end = static_cast<Char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
    } else if (base == 16) {
        do {
            *--end = digit(value & 15);
            value >>= 4;
        } while (value != 0);
    } else if (base == 8) {
        do {
            *--end = static_cast<Char>('0' + (value & 7));
            value >>= 3;
        } while (value != 0);
    } else {
        do {
            *--end = digit(value % base);
            value /= base;
        } while (value != 0);
    }
    return end;
}
