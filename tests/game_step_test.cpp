// GameStep: the order of a frame, the mode machine, the status texts, scoring
// and play time.
#include "game/game_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "game/cave.h"
#include "game/score.h"
#include "game/status_text.h"
#include "game/text.h"
#include "game_test_support.h"

namespace {

using game_test::Cell;
using game_test::LiveGrains;
using game_test::PoolProblem;

uint32_t AdvancedState(uint32_t state, int draws)
{
    for (int i = 0; i < draws; ++i) {
        state = state * 214013u + 2531011u;
    }
    return state;
}

class GameStepTest : public ::testing::Test {
protected:
    // The state of a program that has just started and run GameApp's Init.
    void SetUp() override
    {
        GameStateRestart();
        GameReset();
    }

    // From the title into the first frame of a game, as the start key does.
    static void StartGame()
    {
        if (gameMode == MODE_TITLE_INIT) {
            GameStep();
        }
        gameMode = MODE_PLAY_INIT;
        controls = 0;
        GameStep();
    }

    // True when the view holds text at (x, y) as the status texts draw it.
    static bool ViewShows(int32_t x, int32_t y, const char* text)
    {
        std::array<uint8_t, VIEW_SIZE> expected{};
        uint8_t* saved = SetTextTarget(nullptr);
        SetTextTarget(expected.data());
        SelectFont(FONT_SMALL);
        SetTextPos(x, y);
        DrawText(text);
        SelectFont(FONT_SMALL_WIDE);
        SetTextTarget(saved);
        const int32_t width = 4 * static_cast<int32_t>(std::strlen(text));
        for (int32_t row = y; row < y + 6; ++row) {
            if (!std::equal(&expected[row * 128 + x], &expected[row * 128 + x + width], &view[row * 128 + x])) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(GameStepTest, VeryFirstStepAfterProgramStart)
{
    GameStep();
    EXPECT_EQ(gameMode, MODE_TITLE);
    EXPECT_EQ(topRow, 127);  // decorated and scrolled once
    EXPECT_EQ(shownTopRow, 127);
    EXPECT_EQ(stepCount, 1);
    // The shuffle drew 41: offsets 1 and 2 traded places.
    const int32_t offsets[] = {-2, -1, 2, 1, 0};
    EXPECT_TRUE(std::equal(std::begin(offsets), std::end(offsets), exhaustOffsets));
    // Four fountain grains from draws 18467, 6334, 26500, 19169, newest first.
    std::vector<int32_t> codes;
    for (const Grain* g : LiveGrains()) {
        codes.push_back(g->code);
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{199, 198, 198, 199}));
    EXPECT_EQ(grainCount, 4);
    EXPECT_EQ(gameRandomState, AdvancedState(1, 5));
    // Emitted in row 59, columns 6-9; two cells right and one row up by now.
    EXPECT_EQ(LiveGrains()[0]->cell, Cell(58, 11));
    EXPECT_EQ(LiveGrains()[3]->cell, Cell(58, 8));
    // The title ship, the rule in view row 1 and the status line before any game.
    EXPECT_EQ(shipX, 0x700);
    EXPECT_EQ(shipY, 0x3C00);
    EXPECT_EQ(crashCode, 0);
    EXPECT_EQ(view[62 * 128 + 7], 0);
    EXPECT_EQ(view[61 * 128 + 6], 3);
    EXPECT_TRUE(std::all_of(&view[0], &view[128], [](uint8_t v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(&view[128], &view[256], [](uint8_t v) { return v == 3; }));
    EXPECT_TRUE(ViewShows(0, 82, "time:60 height:0000 score:000000"));
    EXPECT_EQ(highScore, 0);
    EXPECT_EQ(highScoreHeight, 0);
}

TEST_F(GameStepTest, FirstFrameOfAGame)
{
    GameStep();
    const uint32_t state = gameRandomState;
    gameMode = MODE_PLAY_INIT;
    GameStep();
    EXPECT_EQ(gameMode, MODE_PLAY);
    EXPECT_EQ(shipX, 0x2800);
    EXPECT_EQ(shipY, 256);  // 8 >> 4 moved nothing; the scroll moved one row
    EXPECT_EQ(shipVY, 8);
    EXPECT_EQ(shipAngle, 704);
    EXPECT_EQ(topRow, 127);
    EXPECT_EQ(climbHeight, -57);
    EXPECT_EQ(timeLeft, 2999);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(grainCount, 0);
    EXPECT_EQ(gameRandomState, AdvancedState(state, 5));  // four for the hole, one shuffle
    for (int32_t column = 4; column <= 123; ++column) {
        EXPECT_EQ(playfield[Cell(76, column)], CELL_FLOOR);
        EXPECT_EQ(playfield[Cell(77, column)], CELL_ROCK);
    }
    EXPECT_EQ(playfield[Cell(76, 3)], CELL_SIDE_WALL);
    EXPECT_EQ(playfield[Cell(80, 60)], CELL_ROCK);  // the starting rock band
    EXPECT_EQ(playfield[Cell(96, 60)], CELL_EMPTY);
    EXPECT_TRUE(ViewShows(0, 82, "time:60 height:0000 score:000000"));

    // It keeps scrolling a row per frame until the ship is 40 rows down the view.
    int32_t frames = 1;
    while (shipY < 0x2800) {
        const int32_t top = topRow;
        GameStep();
        ++frames;
        ASSERT_EQ(topRow, (top - 1) & 127);
        ASSERT_LT(frames, 60);
    }
    EXPECT_EQ(crashCode, 0);
}

TEST_F(GameStepTest, TheTitleKeepsTheBestScoreWithTheClimbAsTieBreak)
{
    const struct {
        int32_t score, height, high, highHeight, wantHigh, wantHeight;
    } cases[] = {
        {100, 50, 90, 80, 100, 50},
        {100, 50, 100, 40, 100, 50},
        {100, 50, 100, 60, 100, 60},
        {90, 500, 100, 10, 100, 10},
    };
    for (const auto& c : cases) {
        score = c.score;
        climbHeight = c.height;
        highScore = c.high;
        highScoreHeight = c.highHeight;
        gameMode = MODE_TITLE_INIT;
        GameStep();
        EXPECT_EQ(highScore, c.wantHigh) << c.score << " " << c.height;
        EXPECT_EQ(highScoreHeight, c.wantHeight) << c.score << " " << c.height;
    }
    // The title's status line shows the last game; a climb that never rose
    // above 0 shows height 0.
    score = 1234567;
    shownScore = score;  // caught up, or the count-up redraws the field
    climbHeight = -20;
    timeLeft = 49;
    gameMode = MODE_TITLE_INIT;
    GameStep();
    EXPECT_TRUE(ViewShows(0, 82, "time:01 height:0000 score:234567"));
}

TEST_F(GameStepTest, ShownTimeRoundsUpToWholeSeconds)
{
    const int32_t cases[][2] = {{0, 0}, {1, 1}, {49, 1}, {50, 1}, {51, 2}, {3000, 60}, {4950, 99}};
    for (const auto& c : cases) {
        timeLeft = c[0];
        EXPECT_EQ(ShownTime(), c[1]) << c[0];
    }
}

TEST_F(GameStepTest, EveryHundredAndTwentyEightRowsABonusAndMoreTime)
{
    StartGame();
    timeLeft = 2000;
    climbHeight = 127;
    score = 10;
    ScrollCave();
    EXPECT_EQ(score, 10 + 40 * 10 + 1);
    EXPECT_EQ(timeLeft, 4950);  // not 5000
    EXPECT_TRUE(ViewShows(20, 82, "99"));
    EXPECT_TRUE(ViewShows(60, 82, "0128"));

    timeLeft = 100;
    climbHeight = 12344;
    ScrollCave();
    EXPECT_EQ(timeLeft, 100);
    EXPECT_EQ(score, 412);
    EXPECT_TRUE(ViewShows(60, 82, "2345"));  // the last four digits
}

TEST_F(GameStepTest, PlayClockRedrawsEverySecondAndEndsTheGameAtZero)
{
    StartGame();
    timeLeft = 51;
    GameStep();
    EXPECT_EQ(timeLeft, 50);
    EXPECT_TRUE(ViewShows(20, 82, "01"));
    timeLeft = 1;
    GameStep();
    EXPECT_EQ(timeLeft, 0);
    EXPECT_EQ(crashCode, 1);
    EXPECT_TRUE(ViewShows(42, 33, " GAME OVER "));
    EXPECT_TRUE(ViewShows(42, 43, "PRESS START"));

    // After the crash the ship and the clock stop; the game-over text stays.
    const int32_t x = shipX, y = shipY, top = topRow;
    GameStep();
    EXPECT_EQ(timeLeft, 0);
    EXPECT_EQ(shipX, x);
    EXPECT_EQ(shipY, y);
    EXPECT_EQ(topRow, top);
    EXPECT_EQ(gameMode, MODE_PLAY);
    EXPECT_TRUE(ViewShows(42, 33, " GAME OVER "));
}

TEST_F(GameStepTest, ShownScoreCountsUpByTwoPerFrame)
{
    GameStep();
    score = 400;
    shownScore = 0;
    GameStep();
    EXPECT_EQ(shownScore, 2);
    EXPECT_TRUE(ViewShows(104, 82, "000002"));
    for (int i = 1; i < 199; ++i) {
        GameStep();
    }
    EXPECT_EQ(shownScore, 398);
    GameStep();
    EXPECT_EQ(shownScore, 400);
    EXPECT_TRUE(ViewShows(104, 82, "000400"));

    score = 1234567;
    shownScore = 1234566;  // one short: only one step up
    GameStep();
    EXPECT_EQ(shownScore, 1234567);
    EXPECT_TRUE(ViewShows(104, 82, "234567"));
}

TEST_F(GameStepTest, PauseFreezesTheGameAndTheStarKeyResumesIt)
{
    StartGame();
    controls = CTL_STAR | (CTL_STAR << 8);
    const int32_t y = shipY, top = topRow, steps = stepCount;
    GameStep();
    EXPECT_EQ(gameMode, MODE_PAUSED);
    EXPECT_TRUE(ViewShows(50, 33, " PAUSE "));
    const uint32_t state = gameRandomState;

    controls = CTL_STAR | CTL_BUTTON1;  // held, not newly pressed
    GameStep();
    EXPECT_EQ(gameMode, MODE_PAUSED);
    controls = CTL_STAR | (CTL_STAR << 8);
    GameStep();
    EXPECT_EQ(gameMode, MODE_PLAY);
    // Neither paused step nor the one that resumed moved anything.
    EXPECT_EQ(shipY, y);
    EXPECT_EQ(topRow, top);
    EXPECT_EQ(stepCount, steps);
    EXPECT_EQ(gameRandomState, state);
    EXPECT_TRUE(ViewShows(50, 33, " PAUSE "));

    // After a crash the pause key does nothing.
    crashCode = 1;
    controls = CTL_STAR | (CTL_STAR << 8);
    GameStep();
    EXPECT_EQ(gameMode, MODE_PLAY);
}

TEST_F(GameStepTest, AbortCombinations)
{
    const struct {
        const char* name;
        int32_t mode, controls, wantMode;
    } cases[] = {
        {"star held, minus pressed, in play", MODE_PLAY, CTL_STAR | CTL_MINUS | (CTL_MINUS << 8), MODE_TITLE},
        {"minus held, star pressed, in play: no pause", MODE_PLAY, CTL_STAR | CTL_MINUS | (CTL_STAR << 8),
         MODE_TITLE},
        {"from pause", MODE_PAUSED, CTL_STAR | CTL_MINUS | (CTL_MINUS << 8), MODE_TITLE},
        {"in the title only the controls go", MODE_TITLE, CTL_MINUS | CTL_STAR | (CTL_STAR << 8), MODE_TITLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StartGame();
        cellPalette[ROCK_PALETTE_ENTRY] = 0x1234;
        rockColorIndex = 5;
        if (c.mode == MODE_TITLE) {
            gameMode = MODE_TITLE_INIT;
            GameStep();
        }
        gameMode = c.mode;
        controls = c.controls;
        const int32_t steps = stepCount;
        GameStep();
        EXPECT_EQ(gameMode, c.wantMode);
        EXPECT_EQ(controls, 0);
        if (c.mode == MODE_TITLE) {
            EXPECT_EQ(stepCount, steps + 1);  // the title just goes on
        } else {
            EXPECT_EQ(stepCount, 1);          // a fresh title
        }
        // Abandoning a game keeps the rock colour.
        EXPECT_EQ(cellPalette[ROCK_PALETTE_ENTRY], 0x1234);
        EXPECT_EQ(rockColorIndex, 5);
    }
}

TEST_F(GameStepTest, TheStartKeyLeavesTheGameOverScreenOnly)
{
    StartGame();
    controls = CTL_START;
    GameStep();
    EXPECT_EQ(gameMode, MODE_PLAY);  // still flying: ignored

    cellPalette[ROCK_PALETTE_ENTRY] = 0x1234;
    rockColorIndex = 5;
    score = 7;
    shownScore = 7;
    climbHeight = 3;
    crashCode = CELL_ROCK;
    controls = CTL_START;
    GameStep();
    EXPECT_EQ(gameMode, MODE_TITLE_INIT);
    EXPECT_EQ(cellPalette[ROCK_PALETTE_ENTRY], 0x630C);
    EXPECT_EQ(rockColorIndex, 0);
    controls = 0;
    GameStep();
    EXPECT_EQ(gameMode, MODE_TITLE);
    EXPECT_EQ(highScore, 7);
    EXPECT_EQ(highScoreHeight, 3);
    EXPECT_TRUE(ViewShows(0, 82, "time:60 height:0003 score:000007"));
}

// Long runs of the title and of play keep the grain pool's bookkeeping whole.
TEST_F(GameStepTest, GrainPoolStaysConsistentOverLongRuns)
{
    int32_t mostGrains = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        GameStep();
        mostGrains = std::max(mostGrains, grainCount);
        if (frame % 100 == 99) {
            ASSERT_EQ(PoolProblem(), "") << "title frame " << frame;
        }
    }
    EXPECT_GT(mostGrains, 100);  // the fountain keeps a cloud of grains going

    StartGame();
    for (int frame = 0; frame < 1500 && crashCode == 0; ++frame) {
        // Thrust in bursts while swinging the exhaust around below the ship.
        controls = (frame / 40) % 3 != 2 ? CTL_BUTTON1 : 0;
        controls |= (frame / 25) % 2 == 0 ? CTL_LEFT : CTL_RIGHT;
        GameStep();
        if (frame % 50 == 49) {
            ASSERT_EQ(PoolProblem(), "") << "play frame " << frame;
        }
    }
    EXPECT_EQ(PoolProblem(), "");
}

}  // namespace
