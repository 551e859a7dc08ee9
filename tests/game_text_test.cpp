// Playfield text: the font images and drawing.
#include <gtest/gtest.h>

#include "game/fonts.h"

namespace {

TEST(FontTest, GlyphLayoutInTheImage)
{
    // 'A' (n = 33) in SmallFont: 257-550, rows in the top three bits.
    const int32_t a = FontGlyphOffset('A' - FONT_FIRST_CHAR);
    EXPECT_EQ(a, 1 + 2 * 256);
    const uint8_t smallA[] = {0x40, 0xA0, 0xE0, 0xA0, 0xA0, 0x00, 0x00};
    for (int32_t row = 0; row < 7; ++row) {
        EXPECT_EQ(SmallFont[a + row * FONT_ROW_STRIDE], smallA[row]) << "row " << row;
    }
    // 'd' of LargeFont: 00 03 03 03 03 03 3F 67 C3 C3 C3 C3 67 3F 00 00.
    const uint8_t largeD[] = {0x00, 0x03, 0x03, 0x03, 0x03, 0x03, 0x3F, 0x67,
                              0xC3, 0xC3, 0xC3, 0xC3, 0x67, 0x3F, 0x00, 0x00};
    const int32_t d = FontGlyphOffset('d' - FONT_FIRST_CHAR);
    for (int32_t row = 0; row < FONT_CELL_ROWS; ++row) {
        EXPECT_EQ(LargeFont[d + row * FONT_ROW_STRIDE], largeD[row]) << "row " << row;
    }
    // Characters 32 and 127 are blank in both fonts.
    for (int32_t row = 0; row < FONT_CELL_ROWS; ++row) {
        EXPECT_EQ(LargeFont[FontGlyphOffset(0) + row * FONT_ROW_STRIDE], 0);
        EXPECT_EQ(LargeFont[FontGlyphOffset(95) + row * FONT_ROW_STRIDE], 0);
        EXPECT_EQ(SmallFont[FontGlyphOffset(0) + row * FONT_ROW_STRIDE], 0);
    }
}

}  // namespace
