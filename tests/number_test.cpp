// Number conversions: the text-to-number rules (against strtol and strtoul where
// they agree), fixed-point texts, number-to-text in every base, and the digit
// readers of the formatted input; each case also runs through the wide twin.
#include "engine/runtime/number.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/runtime/text.h"
#include "tests/widened.h"

namespace {

struct LongCase {
    const char* text;
    int32_t base;
    int32_t signedResult;
    uint32_t unsignedResult;
    int endOffset;
};

// Checks both conversions, narrow and wide, on one case.
void CheckLong(const LongCase& c)
{
    SCOPED_TRACE(std::string("'") + c.text + "' base " + std::to_string(c.base));
    const char* end = nullptr;
    EXPECT_EQ(TextToLong(c.text, &end, c.base), c.signedResult);
    EXPECT_EQ(end - c.text, c.endOffset);
    EXPECT_EQ(TextToULong(c.text, &end, c.base), c.unsignedResult);
    EXPECT_EQ(end - c.text, c.endOffset);
    std::u16string wide = Widened(c.text);
    const char16_t* wideEnd = nullptr;
    EXPECT_EQ(TextToLongWide(wide.c_str(), &wideEnd, c.base), c.signedResult);
    EXPECT_EQ(wideEnd - wide.c_str(), c.endOffset);
    EXPECT_EQ(TextToULongWide(wide.c_str(), nullptr, c.base), c.unsignedResult);
}

TEST(Number, TextToLongRules)
{
    const LongCase cases[] = {
        {"0x1A", 0, 26, 26, 4},
        {"017", 0, 15, 15, 3},
        {"17", 0, 17, 17, 2},
        {"0", 0, 0, 0, 1},
        {"0xFFFFFFFF", 16, 0x7FFFFFFF, 4294967295u, 10},
        {"2147483648", 10, 2147483647, 2147483648u, 10},
        {"-2147483648", 10, -2147483647, 2147483648u, 11},
        {"99999999999zz", 10, 2147483647, 0xFFFFFFFF, 11},  // overflow reads on
        {"-99999999999", 10, -2147483647, 1, 12},           // overflow, then negated
        {"-1", 10, -1, 0xFFFFFFFF, 2},
        {"  +zZ", 36, 35 * 36 + 35, 35 * 36 + 35, 5},
        {"\t5", 10, 0, 0, 0},    // only blanks are skipped
        {"- 5", 10, 0, 0, 0},    // no digit: the end is the text
        {"0xg", 16, 0, 0, 0},    // the 0x is skipped, then no digit
        {"0xg", 0, 0, 0, 0},
        {"12", 1, 0, 0, 0},      // bases outside 2..36 fail at once
        {"12", 37, 0, 0, 0},
        {"12", -10, 0, 0, 0},
        {"1012", 2, 5, 5, 3},
    };
    for (const LongCase& c : cases) {
        CheckLong(c);
    }
}

// Texts of blanks, a sign, a base prefix and digits of any base, converted at a
// random base: the expected results come from strtol and strtoul (64-bit here)
// narrowed by the 32-bit rules, and from the same end pointer.
TEST(Number, TextToLongAgreesWithStrtolUnderThe32BitRules)
{
    std::mt19937 random(7);
    const char* prefixes[] = {"", "", "0", "0x", "0X"};
    const char* signs[] = {"", "", "-", "+"};
    const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCXYZ.";
    for (int round = 0; round < 50000; ++round) {
        std::string text(random() % 3, ' ');
        text += signs[random() % 4];
        text += prefixes[random() % 5];
        for (int n = random() % 14; n > 0; --n) {
            text += digits[random() % (sizeof digits - 1)];
        }
        int32_t base = random() % 10 == 0 ? 0 : 2 + random() % 35;
        size_t signAt = text.find_first_not_of(' ');
        bool negative = signAt != std::string::npos && text[signAt] == '-';
        // After "0x" without a hexadecimal digit the C functions take the 0.
        size_t prefixAt = text.find_first_not_of(" +-");
        if ((base == 0 || base == 16) && prefixAt != std::string::npos &&
            text.compare(prefixAt, 2, "0x") * text.compare(prefixAt, 2, "0X") == 0 &&
            !std::isxdigit(static_cast<unsigned char>(text[prefixAt + 2]))) {
            continue;
        }
        SCOPED_TRACE("'" + text + "' base " + std::to_string(base));

        char* cEnd;
        errno = 0;
        long expectedLong = std::strtol(text.c_str(), &cEnd, base);
        const char* end;
        int32_t expected = expectedLong > 0x7FFFFFFF    ? 0x7FFFFFFF
                           : expectedLong < -0x7FFFFFFF ? -0x7FFFFFFF
                                                        : static_cast<int32_t>(expectedLong);
        EXPECT_EQ(TextToLong(text.c_str(), &end, base), expected);
        EXPECT_EQ(end, cEnd);

        errno = 0;
        unsigned long expectedULong = std::strtoul(text.c_str(), &cEnd, base);
        bool overflow = errno == ERANGE;
        unsigned long magnitude = negative ? 0ul - expectedULong : expectedULong;
        uint32_t expectedU = static_cast<uint32_t>(expectedULong);
        if (overflow || magnitude > 0xFFFFFFFFul) {
            expectedU = negative ? 1u : 0xFFFFFFFFu;
        }
        EXPECT_EQ(TextToULong(text.c_str(), &end, base), expectedU);
        EXPECT_EQ(end, cEnd);
    }
}

TEST(Number, TextToIntSkipsOnlyBlanksAndWraps)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"   -42x", -42}, {"\t5", 0}, {"+7", 7}, {"", 0}, {"-", 0},
        {"4294967297", 1}, {"-2147483648", INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
        EXPECT_EQ(TextToIntWide(Widened(c.text).c_str()), c.value) << c.text;
    }
}

TEST(Number, TextToFixedRules)
{
    struct Case {
        const char* text;
        int32_t raw;
        int endOffset;
    };
    const Case cases[] = {
        {"1.5", 98304, 3},
        {"-2", -131072, 2},
        {"2.5f;", 163840, 4},
        {"1.0e+2", 100 * 65536, 6},
        {"1.0e2", 0, 0},            // an e needs a sign
        {"1.0e-1", 6553, 6},        // 0.1 x 65536, truncated
        {"  -0.5x", -32768, 6},
        {"2f", 2 * 65536, 1},       // without a . the f is not read
        {"7e+1", 7 * 65536, 1},
        {"0.00001", 0, 7},
        {"70000", static_cast<int32_t>(70000u << 16), 5},  // low 32 bits
        {"1.0e+99999999999", 0, 16},  // infinite: 0, without 99999999999 steps
        {"1.0e-99999999999", 0, 16},
        {"\t1", 0, 0},
        {"  -x", 0, 0},             // no digit: a failure, not a number ending at x
        {"-.", 0, 0},
        {".5", 32768, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* end = nullptr;
        EXPECT_EQ(TextToFixed(c.text, &end).raw, c.raw);
        EXPECT_EQ(end - c.text, c.endOffset);
        std::u16string wide = Widened(c.text);
        const char16_t* wideEnd = nullptr;
        EXPECT_EQ(TextToFixedWide(wide.c_str(), &wideEnd).raw, c.raw);
        EXPECT_EQ(wideEnd - wide.c_str(), c.endOffset);
    }
}

TEST(Number, NumberToTextInEveryBase)
{
    std::mt19937 random(11);
    char text[40], expected[40];
    char16_t wide[40];
    for (int round = 0; round < 20000; ++round) {
        int32_t value = static_cast<int32_t>(random()) >> (random() % 32);
        std::snprintf(expected, sizeof expected, "%d", value);
        EXPECT_STREQ(IntToText(value, text, 10), expected);
        EXPECT_EQ(std::u16string(IntToTextWide(value, wide, 10)), Widened(expected));
        std::snprintf(expected, sizeof expected, "%x", static_cast<unsigned>(value));
        EXPECT_STREQ(IntToText(value, text, 16), expected);
        EXPECT_STREQ(LongToText(value, text, 16), expected);
        std::snprintf(expected, sizeof expected, "%o", static_cast<unsigned>(value));
        EXPECT_STREQ(UIntToText(static_cast<uint32_t>(value), text, 8), expected);
        EXPECT_EQ(std::u16string(UIntToTextWide(static_cast<uint32_t>(value), wide, 8)),
                  Widened(expected));
        // Any base reads back to the same 32-bit pattern.
        int32_t base = 2 + random() % 35;
        EXPECT_EQ(TextToULong(UIntToText(static_cast<uint32_t>(value), text, base), nullptr, base),
                  static_cast<uint32_t>(value));
    }
    EXPECT_STREQ(IntToText(-255, text, 16), "ffffff01");
    EXPECT_STREQ(IntToText(-255, text, 10), "-255");
    EXPECT_STREQ(IntToText(INT32_MIN, text, 10), "-2147483648");
    EXPECT_STREQ(IntToText(0, text, 36), "0");
    EXPECT_STREQ(UIntToText(0xFFFFFFFF, text, 2), "11111111111111111111111111111111");
    EXPECT_STREQ(UIntToText(35, text, 36), "z");
    for (int32_t base : {0, 1, 37, -16}) {
        text[0] = '#';
        EXPECT_STREQ(IntToText(12, text, base), "") << base;
        wide[0] = u'#';
        EXPECT_EQ(UIntToTextWide(12, wide, base)[0], u'\0') << base;
    }
}

TEST(Number, HexAndOctalDigitsAreReadFromTheRight)
{
    struct Case {
        const char* text;
        int32_t hex, octal;
    };
    const Case cases[] = {
        {"ff", 255, 0},
        {"0x10", 16, 8},       // the x ends the walk
        {"0x1F", 31, 1},
        {"777", 0x777, 511},
        {"1F  ", 31, 1},       // trailing non-digits are skipped
        {"123456789", 0x23456789, 01234567},  // 8 and 9 are no octal digits
        {"777777777777", static_cast<int32_t>(0x77777777), -1},  // last 11 octal digits
        {"-12", 0x12, 012},    // no sign
        {"", 0, 0},
        {"xyz", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexTextToInt(c.text), c.hex) << c.text;
        EXPECT_EQ(OctalTextToInt(c.text), c.octal) << c.text;
        EXPECT_EQ(HexTextToIntWide(Widened(c.text).c_str()), c.hex) << c.text;
        EXPECT_EQ(OctalTextToIntWide(Widened(c.text).c_str()), c.octal) << c.text;
    }
}

}  // namespace
