// Number conversions: one template per conversion serves the narrow and the wide
// set.
#include "engine/runtime/number.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/digits.h"
#include "engine/runtime/text.h"

namespace {

// 0-9 for the decimal digits, 10-35 for the letters of either case, 99 for any
// other character.
template <typename Char>
uint32_t DigitValue(Char c)
{
    uint32_t unit = CharUnit(c);
    // The subtraction is unsigned, so characters below '0' wrap to huge values and one comparison
    // checks both ends of the range.
    if (unit - '0' < 10) {
        return unit - '0';
    }
    // Bit 0x20 folds upper case onto lower case: 'F' (0x46) becomes 'f' (0x66) and gives 5 + 10 =
    // 15. The 99 for other characters is above the largest base, 36, so it ends every digit loop.
    uint32_t lower = unit | 0x20;
    return lower - 'a' < 26 ? lower - 'a' + 10 : 99;
}

// These overloads let the DigitsFromRight template pick the right length function for its
// character type.
size_t LengthOf(const char* text) { return TextLength(text); }
size_t LengthOf(const char16_t* text) { return TextLengthWide(text); }

template <typename Char>
const Char* SkipBlanks(const Char* text)
{
    while (IsBlank(CharUnit(*text))) {
        ++text;
    }
    return text;
}

template <typename Char>
int32_t ToInt(const Char* text)
{
    text = SkipBlanks(text);
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    uint32_t value = ReadDecimalDigits(text);
    // Negating as unsigned keeps the wrap defined: "-2147483648" reads as 0x80000000, whose
    // negation is the same pattern, the smallest int32_t.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

template <typename Char>
void SetEnd(const Char** end, const Char* at)
{
    if (end != nullptr) {
        *end = at;
    }
}

template <typename Char>
uint32_t ToLong(const Char* text, const Char** end, int32_t base, bool isSigned)
{
    if (base != 0 && (base < 2 || base > 36)) {
        SetEnd(end, text);
        return 0;
    }
    const Char* p = SkipBlanks(text);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    // p[1] is read only after p[0] proved to be '0', so an empty text is not read past its
    // terminator.
    bool hexPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (base == 0) {
        base = hexPrefix ? 16 : p[0] == '0' ? 8 : 10;
    }
    if (base == 16 && hexPrefix) {
        p += 2;
    }
    // Marked after the sign and prefix, so a bare "0x" in base 16 counts as having no digit and
    // fails.
    const Char* digits = p;
    uint64_t value = 0;
    bool overflow = false;
    // The loop keeps walking after an overflow so that *end still lands past the last digit; only
    // the accumulation stops. Before each step value is at most 0xFFFFFFFF, so times 36 plus 35
    // cannot overflow 64 bits.
    for (uint32_t digit; (digit = DigitValue(*p)) < static_cast<uint32_t>(base); ++p) {
        if (!overflow) {
            value = value * static_cast<uint32_t>(base) + digit;
            overflow = value > 0xFFFFFFFF;
        }
    }
    if (p == digits) {
        SetEnd(end, text);
        return 0;
    }
    SetEnd(end, p);
    uint32_t magnitude;
    if (isSigned) {
        magnitude = overflow || value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<uint32_t>(value);
    } else {
        magnitude = overflow ? 0xFFFFFFFF : static_cast<uint32_t>(value);
    }
    // The sign is applied after clamping, so an unsigned "-99999999999" clamps to 0xFFFFFFFF and
    // then negates to 1.
    return negative ? 0u - magnitude : magnitude;
}

// The low 32 bits of the value truncated toward zero; fmod is exact, so this
// holds for every finite double. An infinite value gives 0.
uint32_t LowBitsOfTruncated(double value)
{
    // fmod of an infinity is NaN, and converting NaN to an integer is undefined, so such values
    // leave here.
    if (!std::isfinite(value)) {
        return 0;
    }
    double low = std::fmod(std::trunc(value), 4294967296.0);
    // fmod keeps the sign of its first argument. Adding 2^32 gives the two's complement pattern:
    // -98304 becomes 4294868992, which is 0xFFFE8000.
    if (low < 0) {
        low += 4294967296.0;
    }
    return static_cast<uint32_t>(low);
}

// Past this many exponent units every non-zero double has reached infinity or
// zero, so counting further changes nothing and only costs time.
constexpr uint32_t EXPONENT_UNITS_MAX = 1000;

template <typename Char>
Fixed ToFixed(const Char* text, const Char** end)
{
    const Char* p = SkipBlanks(text);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    const Char* digits = p;
    uint32_t integer = ReadDecimalDigits(p);
    // No digit on either side of a '.' is no number: report it as a failure.
    if (p == digits && !(*p == '.' && IsDigit(CharUnit(p[1])))) {
        SetEnd(end, text);
        return Fixed{};
    }
    // Without a fraction no floating point is involved: "3" gives raw 0x00030000, and integer bits
    // above the low 16 are shifted out.
    if (*p != '.') {
        SetEnd(end, p);
        uint32_t raw = integer << 16;
        return Fixed::FromRaw(static_cast<int32_t>(negative ? 0u - raw : raw));
    }
    ++p;
    double fraction = 0.0;
    double weight = 0.1;
    // Each digit counts a tenth of the one before: ".25" adds 2 x 0.1 and 5 x 0.01.
    for (; IsDigit(CharUnit(*p)); ++p) {
        fraction += (CharUnit(*p) - '0') * weight;
        weight *= 0.1;
    }
    double value = integer + fraction;
    if (negative) {
        value = -value;
    }
    if (*p == 'f') {
        ++p;
    } else if (*p == 'e') {
        // Reading p[1] is valid because *p is 'e', not the terminator. The failure drops the
        // number already read and puts *end back at the start of the text, before any blanks.
        if (p[1] != '+' && p[1] != '-') {
            SetEnd(end, text);
            return Fixed{};
        }
        double factor = p[1] == '+' ? 10.0 : 0.1;
        p += 2;
        uint32_t units = 0;
        for (; IsDigit(CharUnit(*p)); ++p) {
            // Clamping at every digit keeps units x 10 + 9 at 10009 or less, so a long exponent
            // cannot wrap. An exponent without digits leaves units at 0 and the value unchanged.
            units = std::min(units * 10 + (CharUnit(*p) - '0'), EXPONENT_UNITS_MAX);
        }
        // Scales one power of ten per pass: "1.5e+2" goes 1.5, 15, 150. It stops early at zero or
        // infinity, where more passes change nothing.
        for (; units > 0 && value != 0.0 && std::isfinite(value); --units) {
            value *= factor;
        }
    }
    SetEnd(end, p);
    // "1.5" gives 98304, raw 0x00018000; the sign is already in value, so negative numbers also
    // truncate toward zero.
    return Fixed::FromRaw(static_cast<int32_t>(LowBitsOfTruncated(value * 65536.0)));
}

template <typename Char>
Char* ToText(uint32_t magnitude, bool negative, Char* output, int32_t base)
{
    if (base < 2 || base > 36) {
        output[0] = 0;
        return output;
    }
    Char digits[DIGITS_MAX];
    Char* end = digits + DIGITS_MAX;
    // Digits are produced from the least significant up, so they fill the local buffer backwards
    // from its end, and first points at the leading digit for the forward copy below.
    Char* first = WriteDigitsBefore(end, magnitude, static_cast<uint32_t>(base), 'a');
    Char* out = output;
    if (negative) {
        *out++ = '-';
    }
    out = std::copy(first, end, out);
    *out = 0;
    return output;
}

template <typename Char>
Char* SignedToText(int32_t value, Char* output, int32_t base)
{
    // Only base 10 gets a minus sign; -255 in base 16 is written from its bit pattern as
    // "ffffff01".
    bool negative = base == 10 && value < 0;
    uint32_t pattern = static_cast<uint32_t>(value);
    return ToText(negative ? 0u - pattern : pattern, negative, output, base);
}

// The value of the text's last run of digits, read from the right: bitsPerDigit
// bits per digit, at most maxDigits digits.
template <typename Char>
int32_t DigitsFromRight(const Char* text, uint32_t bitsPerDigit, uint32_t maxDigits)
{
    uint32_t radix = 1u << bitsPerDigit;
    uint32_t value = 0;
    uint32_t taken = 0;
    // The index is tested before it is decremented, so an empty text ends the loop without a read
    // and gives 0.
    for (size_t i = LengthOf(text); i-- > 0 && taken < maxDigits;) {
        uint32_t digit = DigitValue(text[i]);
        // Non-digits are skipped until the first digit is taken, then they end the run: in "7F h"
        // the h and the blank are passed over, F gives 15 and 7 adds 7 << 4, making 127.
        if (digit >= radix) {
            if (taken > 0) {
                break;
            }
            continue;
        }
        value |= digit << (bitsPerDigit * taken);
        ++taken;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t TextToInt(const char* text) { return ToInt(text); }

int32_t TextToLong(const char* text, const char** end, int32_t base)
{
    return static_cast<int32_t>(ToLong(text, end, base, true));
}

uint32_t TextToULong(const char* text, const char** end, int32_t base)
{
    return ToLong(text, end, base, false);
}

Fixed TextToFixed(const char* text, const char** end) { return ToFixed(text, end); }
char* IntToText(int32_t value, char* output, int32_t base) { return SignedToText(value, output, base); }
char* LongToText(int32_t value, char* output, int32_t base) { return SignedToText(value, output, base); }
char* UIntToText(uint32_t value, char* output, int32_t base) { return ToText(value, false, output, base); }
// Eight digits of 4 bits fill 32 bits exactly, and eleven octal digits of 3 bits just cover them;
// the largest shifts, 28 and 30, stay below the width of the value.
int32_t HexTextToInt(const char* text) { return DigitsFromRight(text, 4, 8); }
int32_t OctalTextToInt(const char* text) { return DigitsFromRight(text, 3, 11); }

int32_t TextToIntWide(const char16_t* text) { return ToInt(text); }

int32_t TextToLongWide(const char16_t* text, const char16_t** end, int32_t base)
{
    return static_cast<int32_t>(ToLong(text, end, base, true));
}

uint32_t TextToULongWide(const char16_t* text, const char16_t** end, int32_t base)
{
    return ToLong(text, end, base, false);
}

Fixed TextToFixedWide(const char16_t* text, const char16_t** end) { return ToFixed(text, end); }

char16_t* IntToTextWide(int32_t value, char16_t* output, int32_t base)
{
    return SignedToText(value, output, base);
}

char16_t* LongToTextWide(int32_t value, char16_t* output, int32_t base)
{
    return SignedToText(value, output, base);
}

// Passing false for the sign means 0xFFFFFFFF in base 10 is written as 4294967295.
char16_t* UIntToTextWide(uint32_t value, char16_t* output, int32_t base)
{
    return ToText(value, false, output, base);
}

int32_t HexTextToIntWide(const char16_t* text) { return DigitsFromRight(text, 4, 8); }
int32_t OctalTextToIntWide(const char16_t* text) { return DigitsFromRight(text, 3, 11); }
