// RowStretcher against the sampling loop it stands for. The source holds
// exactly the pixels the stretch samples, so a read past them shows up under
// the address sanitizer.
#include "engine/render/row_stretch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RowStretcher, MatchesTheSamplingLoop)
{
    struct Case {
        int32_t count;
        uint32_t step;
    };
    const Case cases[] = {
        {320, 0x6666},   // the game's 128 columns onto 320
        {8, 0x10000},    // one block, one to one
        {13, 0x10000},   // a last block overlapping the first
        {7, 0x8000},     // shorter than a block
        {80, 0x3000},    // blocks loading from seven before the last pixel
        {1000, 0x100},   // one source pixel per 256 destination pixels
        {100, 0x1000},   // fewer than eight source pixels sampled
        {50, 0},         // every pixel from the first column
        {2048, 0x2000},  // as many blocks as are prepared
        {2100, 0x2000},  // more: the sampling loop alone
        {100, 0x10001},  // reducing: the sampling loop alone
        {64, 0x18000},
    };
    for (const Case& c : cases) {
        const uint32_t lastColumn = (static_cast<uint32_t>(c.count - 1) * c.step) >> 16;
        std::vector<Rgb565> source(lastColumn + 1);
        for (size_t i = 0; i < source.size(); ++i) {
            source[i] = Rgb565(static_cast<uint16_t>(i * 40503u + 17));
        }
        std::vector<Rgb565> dest(static_cast<size_t>(c.count) + 1, Rgb565(0xBEEF));
        RowStretcher stretcher;
        stretcher.Prepare(c.count, c.step);
        stretcher.Stretch(dest.data(), source.data());
        uint32_t u = 0;
        for (int32_t j = 0; j < c.count; ++j, u += c.step) {
            ASSERT_EQ(dest[j], source[u >> 16]) << "count " << c.count << " step " << std::hex << c.step
                                                << std::dec << " pixel " << j;
        }
        EXPECT_EQ(dest[c.count], Rgb565(0xBEEF)) << "nothing written past the row";
    }
}

}  // namespace
