// LookUpColors against the plain loop: palettes smaller and larger than the 16
// entries the fast path holds, runs that end inside a 16-index block, and
// blocks where a single index lies past the fast path's tables.
#include "engine/render/color_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

TEST(LookUpColors, MatchesThePlainLoop)
{
    std::mt19937 random(7);
    for (int32_t paletteSize : {1, 5, 16, 17, 20, 256}) {
        std::vector<uint16_t> palette(static_cast<size_t>(paletteSize));
        for (uint16_t& entry : palette) {
            entry = static_cast<uint16_t>(random());
        }
        for (int32_t count : {0, 1, 15, 16, 17, 100, 11264}) {
            std::vector<uint8_t> indices(static_cast<size_t>(count));
            for (uint8_t& index : indices) {
                // Mostly the first eight entries, as a picture's colours are,
                // now and then any entry at all.
                const int32_t range = random() % 8 == 0 ? paletteSize : std::min(paletteSize, 8);
                index = static_cast<uint8_t>(random() % static_cast<uint32_t>(range));
            }
            std::vector<Rgb565> colors(static_cast<size_t>(count) + 1, Rgb565(0xBEEF));
            LookUpColors(indices.data(), count, palette.data(), paletteSize, colors.data());
            for (int32_t i = 0; i < count; ++i) {
                ASSERT_EQ(colors[i].value, palette[indices[i]])
                    << "palette " << paletteSize << " count " << count << " at " << i;
            }
            EXPECT_EQ(colors[count].value, 0xBEEF) << "nothing written past the run";
        }
    }
}

}  // namespace
