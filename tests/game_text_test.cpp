// Playfield text: the font images and drawing.
#include <gtest/gtest.h>

#include "game/fonts.h"
#include "game/game_state.h"
#include "game/text.h"

#include <array>
#include <string>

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

// Draws into a private 128 x 88 image filled with a marker code.
class TextTest : public ::testing::Test {
protected:
    static constexpr uint8_t MARK = 0xEE;

    void SetUp() override
    {
        GameStateRestart();
        image.fill(MARK);
        SetTextTarget(image.data());
    }

    // The w x h block at (x, y) as rows of '#' (ink 3), '.' (background 0) and '?' (untouched).
    std::string Block(int32_t x, int32_t y, int32_t w, int32_t h) const
    {
        std::string out;
        for (int32_t row = y; row < y + h; ++row) {
            for (int32_t column = x; column < x + w; ++column) {
                const uint8_t v = image[row * 128 + column];
                out += v == 3 ? '#' : v == 0 ? '.' : v == MARK ? '?' : '*';
            }
            out += '|';
        }
        return out;
    }

    std::array<uint8_t, 128 * 88> image{};
};

TEST_F(TextTest, StartStateIsTheSmallFontInkThreeOnOpaqueZero)
{
    SetTextPos(2, 1);
    EXPECT_EQ(DrawText("A"), 1);
    EXPECT_EQ(Block(2, 1, 5, 7), ".#..?|#.#.?|###.?|#.#.?|#.#.?|....?|?????|");
    EXPECT_EQ(SetTextTarget(nullptr), image.data());  // null keeps the target
}

TEST_F(TextTest, StatusLineOfThirtyTwoCharactersCoversExactly128Columns)
{
    SelectFont(FONT_SMALL);
    SetTextPos(0, 82);
    DrawText("time:60 height:0000 score:000000");
    for (int32_t column = 0; column < 128; ++column) {
        for (int32_t row = 82; row < 88; ++row) {
            ASSERT_NE(image[row * 128 + column], MARK) << "row " << row << " column " << column;
        }
        EXPECT_EQ(image[81 * 128 + column], MARK);
    }
    // The fields of the line start where their single redraws land.
    EXPECT_EQ(Block(20, 82, 4, 6), "###.|#...|###.|#.#.|###.|....|");  // the 6 of 60
    EXPECT_EQ(Block(104, 82, 4, 6), "###.|#.#.|#.#.|#.#.|###.|....|"); // the first 0 of the score
}

TEST_F(TextTest, CharactersOutsidePrintableAsciiDrawBlank)
{
    SelectFont(FONT_SMALL);
    SetTextPos(0, 0);
    DrawText("\xC8\x01\x1F");
    EXPECT_EQ(Block(0, 0, 12, 6), "............|............|............|............|"
                                  "............|............|");
}

TEST_F(TextTest, SelectorsChooseFontAndGlyphBlock)
{
    SelectFont(FONT_SMALL_WIDE);  // 5 x 10: the 3 x 5 shape plus clear columns and rows
    SetTextPos(0, 0);
    DrawText("A");
    EXPECT_EQ(Block(0, 0, 6, 11),
              ".#...?|#.#..?|###..?|#.#..?|#.#..?|.....?|.....?|.....?|.....?|.....?|??????|");

    SelectFont(FONT_LARGE);
    SetTextPos(10, 0);
    DrawText("l");
    EXPECT_EQ(glyphWidth, 8);
    EXPECT_EQ(glyphHeight, 16);
    EXPECT_EQ(Block(10, 0, 8, 3), "........|...##...|...##...|");
    EXPECT_EQ(Block(10, 15, 8, 2), "........|????????|");

    SelectFont(FONT_SMALL);
    EXPECT_EQ(fontImage, SmallFont.data());
    EXPECT_EQ(glyphWidth, 4);
    EXPECT_EQ(glyphHeight, 6);
}

TEST_F(TextTest, TransparentBackgroundAndOverdraw)
{
    SelectFont(FONT_SMALL);
    SetTextPos(0, 0);
    DrawText("A");
    SetTextBackground(-1);  // clear pixels now leave the image alone
    DrawText("-");          // same position: the text position does not move
    EXPECT_EQ(Block(0, 0, 4, 6), ".#..|#.#.|###.|#.#.|#.#.|....|");
    SetTextBackground(0);
    EXPECT_EQ(textTransparent, 0);
    DrawText("-");  // opaque again: the second text replaces the first
    EXPECT_EQ(Block(0, 0, 4, 6), "....|....|###.|....|....|....|");
}

}  // namespace
