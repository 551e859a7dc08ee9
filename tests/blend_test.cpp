// Blend operations: stated values, a per-channel reference over random
// colours, and the eight-pixel row operations against the single-pixel ones.
#include "engine/render/blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/render/span_row.h"

namespace {

// Holds the blend functions to plain integer arithmetic. Split takes an RGB565 colour apart,
// PerChannel applies a formula to each channel pair and Join packs the result, which must equal
// the blend function's bit for bit. Stated values pin the edge cases and random colours cover the
// rest. The row operations are then compared with the single-pixel ones, which ties them to the
// same reference.
struct Channels {
    int red, green, blue;
};

// Red takes the top five bits, green the middle six and blue the low five: 0x8410 splits into 16,
// 32 and 16.
Channels Split(uint16_t c)
{
    return {c >> 11, (c >> 5) & 63, c & 31};
}

// Nothing is masked, so each formula must keep its channel in range: a blue of 32 would turn up as
// a green of 1.
uint16_t Join(Channels c)
{
    return static_cast<uint16_t>((c.red << 11) | (c.green << 5) | c.blue);
}

// Applies f to each channel pair (d, s, channel maximum).
template <typename F>
uint16_t PerChannel(uint16_t d, uint16_t s, F f)
{
    Channels a = Split(d), b = Split(s);
    return Join({f(a.red, b.red, 31), f(a.green, b.green, 63), f(a.blue, b.blue, 31)});
}

TEST(Blend, StatedValues)
{
    struct Case {
        const char* name;
        Rgb565 (*blend)(Rgb565, Rgb565);
        uint16_t d, s, result;
    };
    // Each term is rounded down before the sum. For "quarter" of 0xFFFF over 0, red and blue give
    // 31/2 + 31/4 = 15 + 7 = 22 and green gives 31 + 15 = 46, packed 0xB5D6.
    const Case cases[] = {
        {"add", BlendAdd, 0xF800, 0x0800, 0xF800},
        {"add", BlendAdd, 0x001F, 0x0001, 0x001F},
        {"add", BlendAdd, 0x8410, 0x8410, 0xFFFF},
        {"sub", BlendSub, 0x0800, 0xF800, 0x0000},
        {"sub", BlendSub, 0x8410, 0x0821, 0x7BEF},
        {"half", BlendHalf, 0xFFFF, 0x0000, 0x7BEF},
        {"quarter", BlendQuarter, 0xFFFF, 0x0000, 0xB5D6},
        {"quarter", BlendQuarter, 0x0000, 0xFFFF, 0x39E7},
        {"three quarters", BlendThreeQuarters, 0xFFFF, 0x0000, 0x39E7},
        {"three quarters", BlendThreeQuarters, 0x0000, 0xFFFF, 0xB5D6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.blend(Rgb565(c.d), Rgb565(c.s)).value, c.result) << c.name << std::hex << " " << c.d << " " << c.s;
    }
    struct AlphaCase {
        uint16_t d, s;
        uint8_t alpha;
        uint16_t result;
    };
    // The weight counts in 32nds: 30 turns 31 into 30 x 31 / 32 = 29 and 63 into 59, packed
    // 0xEF7D. Weight 31 is the exception, giving the source exactly instead of leaving 1/32 of the
    // destination.
    const AlphaCase alphaCases[] = {
        {0x0000, 0xFFFF, 16, 0x7BEF}, {0xFFFF, 0x0000, 16, 0x7BEF}, {0x0000, 0xFFFF, 30, 0xEF7D},
        {0x1234, 0xABCD, 1, 0x1233},  {0x1234, 0xABCD, 0, 0x1234},  {0x1234, 0xABCD, 31, 0xABCD},
    };
    for (const AlphaCase& c : alphaCases) {
        EXPECT_EQ(BlendAlpha(Rgb565(c.d), Rgb565(c.s), c.alpha).value, c.result) << int{c.alpha};
    }
}

TEST(Blend, MatchesPerChannelArithmeticOnRandomColours)
{
    // The fixed seed makes a failure repeat with the same colours.
    std::mt19937 random(2024);
    for (int n = 0; n < 20000; ++n) {
        uint16_t d = static_cast<uint16_t>(random()), s = static_cast<uint16_t>(random());
        Rgb565 dc(d), sc(s);
        ASSERT_EQ(BlendAdd(dc, sc).value, PerChannel(d, s, [](int a, int b, int max) { return std::min(a + b, max); }));
        ASSERT_EQ(BlendSub(dc, sc).value, PerChannel(d, s, [](int a, int b, int) { return std::max(a - b, 0); }));
        // Halving before adding loses both low bits: 31 and 31 give 15 + 15 = 30, not 31.
        ASSERT_EQ(BlendHalf(dc, sc).value, PerChannel(d, s, [](int a, int b, int) { return a / 2 + b / 2; }));
        ASSERT_EQ(BlendQuarter(dc, sc).value,
                  PerChannel(d, s, [](int a, int b, int) { return a / 2 + a / 4 + b / 4; }));
        ASSERT_EQ(BlendThreeQuarters(dc, sc).value,
                  PerChannel(d, s, [](int a, int b, int) { return a / 4 + b / 2 + b / 4; }));
        // Weights 0 and 31 are exact (d and s), stated above; between them the mix.
        uint8_t alpha = static_cast<uint8_t>(1 + random() % 30);
        ASSERT_EQ(BlendAlpha(dc, sc, alpha).value,
                  PerChannel(d, s, [alpha](int a, int b, int) { return ((32 - alpha) * a + alpha * b) / 32; }))
            << std::hex << d << " " << s << std::dec << " alpha " << int{alpha};
    }
}

TEST(Blend, AlphaOver31IsAProgrammingError)
{
    EXPECT_DEATH(BlendAlpha(Rgb565(1), Rgb565(2), 32), "assertion failed");
}

TEST(Blend, ShapeModesTradeQuarterAndThreeQuarters)
{
    // The index is the shape mode: 3 gives three quarters and 5 gives quarter, with half between
    // them at 4.
    const int expected[] = {BLEND_COPY, BLEND_ADD, BLEND_SUB, BLEND_THREE_QUARTERS, BLEND_HALF, BLEND_QUARTER};
    for (int mode = 0; mode < 6; ++mode) {
        EXPECT_EQ(ShapeModeToBlendMode(mode), expected[mode]) << mode;
    }
}

template <int Mode>
void ExpectRowMatchesPixels(const std::vector<Rgb565>& dest, const std::vector<Rgb565>& source)
{
    // BlendRow overwrites its destination, so it works on a copy and dest keeps the old colours
    // for BlendPixel.
    std::vector<Rgb565> row = dest;
    BlendRow<Mode>(row.data(), source.data(), static_cast<int32_t>(row.size()));
    for (size_t i = 0; i < row.size(); ++i) {
        // A failed ASSERT leaves only this helper, so the caller still goes on to the other modes.
        ASSERT_EQ(row[i].value, BlendPixel<Mode>(dest[i], source[i]).value) << "mode " << Mode << " pixel " << i;
    }
}

TEST(Blend, RowOperationsMatchThePixelOperations)
{
    std::mt19937 random(77);
    // Extremes first, where saturation and carries show; 4099 leaves a tail.
    std::vector<Rgb565> dest(4099), source(4099);
    const uint16_t extremes[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410, 0x0821, 0x7BEF};
    // In the first 64 pixels i % 8 and i / 8 pair every extreme with every other and with itself.
    for (size_t i = 0; i < dest.size(); ++i) {
        bool extreme = i < 64;
        dest[i] = Rgb565(extreme ? extremes[i % 8] : static_cast<uint16_t>(random()));
        source[i] = Rgb565(extreme ? extremes[i / 8] : static_cast<uint16_t>(random()));
    }
    ExpectRowMatchesPixels<BLEND_COPY>(dest, source);
    ExpectRowMatchesPixels<BLEND_ADD>(dest, source);
    ExpectRowMatchesPixels<BLEND_SUB>(dest, source);
    ExpectRowMatchesPixels<BLEND_QUARTER>(dest, source);
    ExpectRowMatchesPixels<BLEND_HALF>(dest, source);
    ExpectRowMatchesPixels<BLEND_THREE_QUARTERS>(dest, source);
}

}  // namespace
