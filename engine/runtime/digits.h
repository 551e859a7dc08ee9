// Character units and the decimal digit reader and digit writer shared by the
// number conversions, the formatter and the scanner.
#pragma once

#include <cstdint>
#include <type_traits>

// The most digits a 32-bit value takes in any base (32 in base 2).
inline constexpr int32_t DIGITS_MAX = 32;

// A narrow or wide character as an unsigned value (0..255 or 0..65535).
template <typename Char>
constexpr uint32_t CharUnit(Char c)
{
    return static_cast<uint32_t>(static_cast<std::make_unsigned_t<Char>>(c));
}

// Reads decimal digits and steps past them; the value wraps in 32 bits.
template <typename Char>
uint32_t ReadDecimalDigits(const Char*& p)
{
    uint32_t value = 0;
    for (; CharUnit(*p) - '0' < 10; ++p) {
        value = value * 10 + (CharUnit(*p) - '0');
    }
    return value;
}

// "00" to "99": base 10 writes two digits per division.
inline constexpr char DECIMAL_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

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
        auto writePair = [&end](uint32_t pair) {
            end -= 2;
            end[0] = static_cast<Char>(DECIMAL_PAIRS[2 * pair]);
            end[1] = static_cast<Char>(DECIMAL_PAIRS[2 * pair + 1]);
        };
        for (; value >= 100; value /= 100) {
            writePair(value % 100);
        }
        if (value >= 10) {
            writePair(value);
        } else {
            *--end = static_cast<Char>('0' + value);
        }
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
