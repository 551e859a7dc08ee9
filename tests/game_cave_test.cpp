// The cave: play scroll, holes, floor, barrier, rock colours, title scroll and decorations.
#include "game/cave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "game/fonts.h"
#include "game/grain.h"
#include "game/text.h"
#include "game/title_banner.h"
#include "game_test_support.h"

namespace {

using game_test::Cell;
using game_test::PoolProblem;
using game_test::UpcomingDraws;

// Runs single scroll steps on a prepared playfield and checks the cells and game globals they
// leave. The playfield is a ring of 128 rows: a scroll lowers topRow by one, modulo 128, and puts
// the floor 77 rows after the new top. Tests that check a hole predict it from the coming random
// draws, so the prediction has to be made before ScrollCave uses them up. The title tests build on
// the same fixture and set topRow to choose the decoration.
class CaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game_test::EmptyPlayfieldInPlay();
    }

    static void FillWithRock() { std::fill(std::begin(playfield), std::end(playfield), CELL_ROCK); }

    // Both end columns are included. The row is taken modulo 128, so a caller may pass one past
    // either end of the ring.
    static bool RowIs(int32_t row, uint8_t code, int32_t from = CAVE_LEFT_COLUMN, int32_t to = CAVE_RIGHT_COLUMN)
    {
        for (int32_t column = from; column <= to; ++column) {
            if (playfield[Cell(row & 127, column)] != code) {
                return false;
            }
        }
        return true;
    }
};

struct Hole {
    int32_t width, height, lowestRow, left;
};

// The hole the next scroll will carve, from the draws it is about to take.
Hole NextHole(int32_t topRowAfterScroll, int32_t bound)
{
    const std::vector<int32_t> r = UpcomingDraws(4);
    Hole hole;
    hole.width = r[0] % bound + 4;
    hole.height = r[1] % bound + 4;
    hole.lowestRow = (topRowAfterScroll - 20 - (r[2] & 7)) & 127;
    // The remainder is at most 119 - width, so the last column, left + width - 1, is at most 122.
    // A width of 24 allows left from 4 to 99.
    hole.left = r[3] % (120 - hole.width) + 4;
    return hole;
}

TEST_F(CaveTest, ScrollMovesShipAndViewAndCarvesOneHoleFromFourDraws)
{
    FillWithRock();
    shipY = 0x1000;
    topRow = 0;
    const Hole hole = NextHole(127, 21);
    const uint32_t state = gameRandomState;
    ScrollCave();
    EXPECT_EQ(shipY, 0x1100);
    EXPECT_EQ(topRow, 127);
    EXPECT_EQ(climbHeight, -57);
    EXPECT_EQ(score, 0);  // no points below height 0
    // Stepping the generator by hand four times and comparing states shows that the scroll takes
    // exactly four draws; one more or one fewer would shift all later random results.
    uint32_t advanced = state;
    for (int i = 0; i < 4; ++i) {
        advanced = advanced * 214013u + 2531011u;
    }
    EXPECT_EQ(gameRandomState, advanced);
    // The floor follows the view: its bottom row, and fresh rock after it.
    EXPECT_TRUE(RowIs(76, CELL_FLOOR));
    EXPECT_TRUE(RowIs(77, CELL_ROCK));
    // The loops go one cell past the hole on each side, so a hole carved too large fails as well.
    // FillWithRock also overwrote the side walls, which is why column 3 must read as rock when the
    // hole starts at column 4.
    for (int32_t k = -1; k <= hole.height; ++k) {
        const int32_t row = (hole.lowestRow - k) & 127;
        const bool inside = k >= 0 && k < hole.height;
        for (int32_t column = hole.left - 1; column <= hole.left + hole.width; ++column) {
            const bool carved = inside && column >= hole.left && column < hole.left + hole.width;
            EXPECT_EQ(playfield[Cell(row, column)], carved ? CELL_EMPTY : CELL_ROCK)
                << "row " << row << " column " << column;
        }
    }
}

TEST_F(CaveTest, HoleRowsWrapAroundTheRing)
{
    FillWithRock();
    // Choose topRow so that the lowest row of the hole is row 2.
    const int32_t r3 = UpcomingDraws(3)[2];
    // Adds back what NextHole subtracts: if the third draw gives an offset of 5, topAfter is 27
    // and 27 - 20 - 5 = 2. topRow starts one higher because the scroll lowers it first.
    const int32_t topAfter = 22 + (r3 & 7);
    topRow = topAfter + 1;
    const Hole hole = NextHole(topAfter, 21);
    ASSERT_EQ(hole.lowestRow, 2);
    ScrollCave();
    for (int32_t k = 0; k < hole.height; ++k) {
        const int32_t row = (2 - k) & 127;
        EXPECT_TRUE(RowIs(row, CELL_EMPTY, hole.left, hole.left + hole.width - 1)) << "row " << row;
    }
    // A hole is at least 4 rows high, so from row 2 it covers rows 2, 1, 0 and 127 whatever the
    // height draw says.
    EXPECT_TRUE(RowIs(127, CELL_EMPTY, hole.left, hole.left + hole.width - 1));
    EXPECT_TRUE(RowIs(3, CELL_ROCK));
}

TEST_F(CaveTest, HolesShrinkWithTheClimbWithinFourAndTwentyOne)
{
    // The bound drops by one per 64 rows of climb (20 from -40 to 23, 19 from 24) and stays at 4
    // from 984 on. The heights sit on both sides of these steps.
    const struct {
        int32_t heightAfter, bound;
    } cases[] = {
        {-58, 21}, {-41, 21}, {-40, 20}, {23, 20}, {24, 19}, {983, 5}, {984, 4}, {2000000, 4},
        {INT32_MAX, 4},
    };
    for (const auto& c : cases) {
        SetUp();
        FillWithRock();
        topRow = 50;
        // The scroll raises the height by one before the hole is sized, so each case starts one
        // row lower.
        climbHeight = c.heightAfter - 1;
        timeLeft = 100;
        const Hole hole = NextHole(49, c.bound);
        ScrollCave();
        EXPECT_EQ(maxHoleWidth, c.bound) << "height " << c.heightAfter;
        EXPECT_EQ(maxHoleHeight, c.bound) << "height " << c.heightAfter;
        EXPECT_LE(hole.width, c.bound + 3);
        // A hole never reaches column 123 or the walls.
        EXPECT_LE(hole.left + hole.width - 1, 122);
        EXPECT_TRUE(RowIs(hole.lowestRow, CELL_EMPTY, hole.left, hole.left + hole.width - 1));
    }
}

TEST_F(CaveTest, BarrierEveryHundredAndTwentyEightRowsAndTheRockColourCycle)
{
    const uint16_t cycle[] = {0xAD40, 0x6300, 0xF81F, 0xA815, 0x600C, 0x07FF, 0x0555, 0x030C, 0x630C};
    // No barrier below height 1.
    topRow = 112;
    // This is 128 rows below the first barrier case, 86, so the ring stands at the same place and
    // only the height keeps the barrier away.
    climbHeight = -42;
    ScrollCave();
    EXPECT_FALSE(RowIs(109, CELL_BARRIER));
    EXPECT_EQ(rockColorIndex, 0);

    for (int32_t n = 0; n < 9; ++n) {
        SCOPED_TRACE(n);
        FillWithRock();
        topRow = 112;
        climbHeight = 86 + 128 * n;
        timeLeft = 100;
        ScrollCave();
        EXPECT_EQ(topRow, 111);
        // The new hole's lowest row is 111 - 20 minus 0 to 7, so between 84 and 91, and it extends
        // to lower rows. It cannot disturb rows 108 to 110.
        EXPECT_TRUE(RowIs(108, CELL_EMPTY));
        EXPECT_TRUE(RowIs(109, CELL_BARRIER));
        EXPECT_TRUE(RowIs(110, CELL_EMPTY));
        EXPECT_EQ(playfield[Cell(109, 3)], CELL_ROCK);  // columns 4 to 123 only
        EXPECT_EQ(playfield[Cell(109, 124)], CELL_ROCK);
        // The index already names the next colour while the palette holds the one just applied:
        // after n = 8 the index is back at 0 and the entry is 0x630C.
        EXPECT_EQ(rockColorIndex, (n + 1) % 9);
        EXPECT_EQ(cellPalette[ROCK_PALETTE_ENTRY], cycle[n]);
    }
}

TEST_F(CaveTest, TheFloorRemovesGrainsInTheBottomRow)
{
    topRow = 1;  // after the scroll 0: the floor is row 77
    EmitGrain(Cell(77, 40), 0, 0);
    // The newest grain heads the live list, so the pointer must be taken before the second
    // emission.
    Grain* doomed = liveGrains;
    EmitGrain(Cell(76, 40), 0, 0);  // just above: kept
    ASSERT_EQ(grainCount, 2);
    ScrollCave();
    EXPECT_EQ(grainCount, 1);
    EXPECT_EQ(playfield[Cell(77, 40)], CELL_FLOOR);
    EXPECT_EQ(cellGrain[Cell(77, 40)], nullptr);
    EXPECT_EQ(freeGrains, doomed);
    EXPECT_NE(cellGrain[Cell(76, 40)], nullptr);
    EXPECT_EQ(PoolProblem(), "");
}

// The title scroll: every eighth step, decorations at topRow 0, 32 and 64.
class TitleCaveTest : public CaveTest {
protected:
    void SetUp() override
    {
        // The base fixture prepares a game in play, so title mode has to be set after it. A
        // stepCount of 0 counts as an eighth step, so a test's first ScrollTitle scrolls.
        CaveTest::SetUp();
        gameMode = MODE_TITLE;
        stepCount = 0;
    }

    // The text state every title decoration leaves behind.
    static void ExpectRestingTextState()
    {
        EXPECT_EQ(textTarget, view);
        EXPECT_EQ(fontImage, SmallFont.data());
        EXPECT_EQ(glyphWidth, 5);
        EXPECT_EQ(glyphHeight, 10);
        EXPECT_EQ(textColor, 3);
        EXPECT_EQ(textBackground, 0);
        EXPECT_EQ(textTransparent, 0);
    }
};

TEST_F(TitleCaveTest, ScrollsOnlyEveryEighthStep)
{
    topRow = 5;
    stepCount = 3;
    ScrollTitle();
    EXPECT_EQ(topRow, 5);
    stepCount = 16;
    ScrollTitle();
    EXPECT_EQ(topRow, 4);
    EXPECT_TRUE(RowIs(81, CELL_FLOOR));
    // The title renews the row after the floor as empty space, where play puts rock.
    EXPECT_TRUE(RowIs(82, CELL_EMPTY));
}

TEST_F(TitleCaveTest, BricksAndTitleWordAtTopRowZero)
{
    ScrollTitle();
    EXPECT_EQ(topRow, 127);
    // Row 104 (i = 0): blocks at 12 + 8j; row 108 (i = 4): at 16 + 8j.
    EXPECT_EQ(playfield[Cell(104, 12)], CELL_BRICK);
    EXPECT_EQ(playfield[Cell(104, 15)], CELL_BRICK);
    EXPECT_EQ(playfield[Cell(104, 16)], CELL_EMPTY);
    EXPECT_EQ(playfield[Cell(108, 16)], CELL_BRICK);
    EXPECT_EQ(playfield[Cell(108, 12)], CELL_EMPTY);
    EXPECT_EQ(playfield[Cell(119, 115)], CELL_BRICK);  // last block of the last row
    EXPECT_EQ(playfield[Cell(119, 116)], CELL_EMPTY);
    // "drelk" at columns 44-83 of rows 104-119: ink over an empty background.
    EXPECT_EQ(playfield[Cell(105, 50)], CELL_INK);  // d: row 1 is 0x03
    EXPECT_EQ(playfield[Cell(105, 51)], CELL_INK);
    EXPECT_EQ(playfield[Cell(105, 44)], CELL_EMPTY);
    EXPECT_EQ(playfield[Cell(104, 44)], CELL_EMPTY);  // brick column under the background
    EXPECT_EQ(playfield[Cell(113, 76)], CELL_INK);  // k: row 9 is 0xF0 at columns 76-79
    EXPECT_EQ(playfield[Cell(113, 79)], CELL_INK);
    EXPECT_EQ(playfield[Cell(113, 80)], CELL_EMPTY);
    EXPECT_EQ(playfield[Cell(113, 84)], CELL_BRICK);  // just right of the word
    ExpectRestingTextState();
}

TEST_F(TitleCaveTest, BannerAtTopRowThirtyTwo)
{
    topRow = 32;
    ScrollTitle();
    int32_t setBits = 0;
    for (int32_t y = 0; y < TITLE_BANNER_ROWS; ++y) {
        for (int32_t x = 0; x < TITLE_BANNER_WIDTH; ++x) {
            // A banner row is 16 bytes with the leftmost pixel in the top bit: x = 10 is bit 0x20
            // of the row's second byte.
            const bool set = (TitleBanner[y * 16 + x / 8] & (0x80 >> (x % 8))) != 0;
            setBits += set ? 1 : 0;
            EXPECT_EQ(playfield[Cell(16 + y, x)], set ? CELL_BANNER : CELL_EMPTY) << y << "," << x;
            if (x < CAVE_LEFT_COLUMN || x > CAVE_RIGHT_COLUMN) {
                EXPECT_FALSE(set) << "banner pixel on a side wall at " << x;
            }
        }
    }
    // Without this, a blank banner would pass the loop above with nothing drawn.
    EXPECT_GT(setBits, 0);
    ExpectRestingTextState();
}

TEST_F(TitleCaveTest, BestScoresAtTopRowSixtyFourAndNothingAtNinetySix)
{
    topRow = 96;
    Playfield before;
    std::copy(std::begin(playfield), std::end(playfield), before);
    ScrollTitle();
    // Only the two renewed rows changed.
    for (int32_t cell = 0; cell < PLAYFIELD_CELLS; ++cell) {
        const int32_t row = cell / 128;
        if (row != ((95 + 77) & 127) && row != ((95 + 78) & 127)) {
            ASSERT_EQ(playfield[cell], before[cell]) << "cell " << cell;
        }
    }

    std::fill(std::begin(playfield), std::end(playfield), CELL_EMPTY);
    topRow = 64;
    // The score is expected with its low six digits only, 1234567 as 00234567.
    highScore = 1234567;
    highScoreHeight = 12;
    ScrollTitle();
    // The same texts drawn by hand into an image of their own.
    std::array<uint8_t, 128 * 12> want{};
    SetTextTarget(want.data());
    SelectFont(FONT_SMALL);
    SetTextInk(CELL_BANNER);
    SetTextPos(38, 0);
    DrawText("    height: 00000012");
    SetTextPos(38, 6);
    DrawText("high-score: 00234567");
    // Compares twelve full rows from row 40, so stray cells beside the text fail too. That is why
    // the playfield was cleared after the first half.
    EXPECT_TRUE(std::equal(want.begin(), want.end(), &playfield[Cell(40, 0)]));
}

}  // namespace
