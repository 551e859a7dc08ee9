// Program-start values of the game state.
#include <gtest/gtest.h>

#include "game/fonts.h"
#include "game/game_state.h"

namespace {

// Checks that GameStateRestart restores the starting values, first dirtying some of them so that a
// restart that skipped those would fail.
TEST(GameStateTest, RestartGivesTheProgramStartValues)
{
    gameMode = MODE_PLAY;
    timeLeft = 7;
    cellPalette[ROCK_PALETTE_ENTRY] = 0x1234;
    exhaustOffsets[0] = 9;
    playfield[100] = CELL_ROCK;
    GameStateRestart();
    EXPECT_EQ(gameMode, MODE_TITLE_INIT);
    // 3000 frames show as 60 seconds, at 50 frames each.
    EXPECT_EQ(timeLeft, 3000);
    EXPECT_EQ(cellPalette[0], 0xFFFF);
    EXPECT_EQ(cellPalette[ROCK_PALETTE_ENTRY], 0x630C);
    EXPECT_EQ(cellPalette[16], 0x030C);
    const int32_t offsets[] = {-2, 2, -1, 1, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(exhaustOffsets[i], offsets[i]);
    }
    EXPECT_EQ(playfield[100], CELL_EMPTY);
    // From state 1 the first draw is (214013 + 2531011) >> 16 = 41.
    EXPECT_EQ(gameRandomState, 1u);
    EXPECT_EQ(fontImage, SmallFont.data());
    EXPECT_EQ(glyphWidth, 4);
    EXPECT_EQ(glyphHeight, 6);
    EXPECT_EQ(textColor, 3);
}

}  // namespace
