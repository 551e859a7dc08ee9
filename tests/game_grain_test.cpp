// Grains: emission, flight, collisions between grains, bounces and erosion.
#include "game/grain.h"

#include <gtest/gtest.h>

#include "game_test_support.h"

namespace {

using game_test::Cell;
using game_test::PoolProblem;
using game_test::UpcomingDraws;

class GrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameStateRestart();
        ResetGrainPool();
    }

    // A grain at (row, column) with the given velocity and fractions.
    static Grain* Place(int32_t row, int32_t column, int16_t velX, int16_t velY, int16_t fracX = 0,
                        int16_t fracY = 0)
    {
        EmitGrain(Cell(row, column), velX, velY);
        Grain* grain = liveGrains;
        grain->fracX = fracX;
        grain->fracY = fracY;
        return grain;
    }
};

TEST_F(GrainTest, EmitTakesOneDrawForItsColourAndRefusesOccupiedCellsAndAFullPool)
{
    const int32_t colourDraw = UpcomingDraws(1)[0];
    EmitGrain(Cell(30, 40), 5, -7);
    ASSERT_EQ(grainCount, 1);
    const Grain* grain = liveGrains;
    EXPECT_EQ(grain->code, CELL_GRAIN + (colourDraw & 1));
    EXPECT_EQ(grain->cell, Cell(30, 40));
    EXPECT_EQ(grain->velX, 5);
    EXPECT_EQ(grain->velY, -7);
    EXPECT_EQ(playfield[Cell(30, 40)], grain->code);
    EXPECT_EQ(cellGrain[Cell(30, 40)], grain);

    // An occupied cell (here the grain just made) gets nothing and costs no draw.
    uint32_t state = gameRandomState;
    EmitGrain(Cell(30, 40), 0, 0);
    EXPECT_EQ(grainCount, 1);
    EXPECT_EQ(gameRandomState, state);

    for (int32_t i = 1; i < GRAIN_POOL_SIZE; ++i) {
        EmitGrain(Cell(40 + i / 100, 10 + i % 100), 0, 0);
    }
    ASSERT_EQ(grainCount, GRAIN_POOL_SIZE);
    EXPECT_EQ(freeGrains, nullptr);
    state = gameRandomState;
    EmitGrain(Cell(100, 50), 0, 0);
    EXPECT_EQ(grainCount, GRAIN_POOL_SIZE);
    EXPECT_EQ(playfield[Cell(100, 50)], CELL_EMPTY);
    EXPECT_EQ(gameRandomState, state);
    EXPECT_EQ(PoolProblem(), "");
}

TEST_F(GrainTest, FlightUnderGravityCellByCell)
{
    Grain* grain = Place(60, 20, 512, -384);
    UpdateGrains();
    // Gravity first: it rises 376/256 of a row and moves two cells right.
    EXPECT_EQ(grain->velY, -376);
    EXPECT_EQ(grain->cell, Cell(59, 22));
    EXPECT_EQ(grain->fracY, -120);
    EXPECT_EQ(grain->fracX, 0);
    EXPECT_EQ(playfield[Cell(60, 20)], CELL_EMPTY);
    EXPECT_EQ(cellGrain[Cell(60, 20)], nullptr);
    EXPECT_EQ(playfield[Cell(59, 22)], grain->code);
    EXPECT_EQ(cellGrain[Cell(59, 22)], grain);

    UpdateGrains();
    EXPECT_EQ(grain->velY, -368);
    EXPECT_EQ(grain->fracY, -232);  // -120 - 368 + 256
    EXPECT_EQ(grain->cell, Cell(58, 24));
}

TEST_F(GrainTest, StepsWrapAroundTheRing)
{
    Grain* up = Place(0, 30, 0, -264);     // -256 after gravity: one row up from row 0
    Grain* down = Place(127, 60, 0, 248);  // 256 after gravity: one row down from row 127
    UpdateGrains();
    EXPECT_EQ(up->cell, Cell(127, 30));
    EXPECT_EQ(down->cell, Cell(0, 60));
}

TEST_F(GrainTest, NewestGrainMovesFirstAndGrainsSideBySideExchangeVelocities)
{
    Grain* older = Place(10, 10, 0, -8);    // stays put unless pushed
    Grain* newer = Place(10, 11, -256, -8); // moves left into the older one
    UpdateGrains();
    // The newer grain hits the older one, which takes its velocity and, being
    // updated after it, already moves in this frame.
    EXPECT_EQ(newer->cell, Cell(10, 11));
    EXPECT_EQ(newer->velX, 0);
    EXPECT_EQ(newer->velY, -8);  // the older one's, not yet given gravity
    EXPECT_EQ(older->velX, -256);
    EXPECT_EQ(older->velY, 8);   // the newer one's 0, then its own gravity
    EXPECT_EQ(older->cell, Cell(10, 9));
    EXPECT_EQ(PoolProblem(), "");
}

TEST_F(GrainTest, AGrainFallingOntoAnotherGivesItARandomNudge)
{
    Grain* below = Place(11, 10, 0, -8);
    Grain* above = Place(10, 10, 0, 292);  // 300 after gravity
    const int32_t r = UpcomingDraws(1)[0];
    const int32_t nudge = 31 - (r & 63);
    UpdateGrains();
    EXPECT_EQ(above->cell, Cell(10, 10));
    EXPECT_EQ(above->fracY, 44);
    EXPECT_EQ(above->velX, nudge);
    EXPECT_EQ(above->velY, -8);
    EXPECT_EQ(below->velX, -nudge);
    EXPECT_EQ(below->velY, 308);  // 300 received, then its own gravity
    EXPECT_EQ(above->code & CELL_HARDNESS_MASK, 0xC0);  // no bounce lost between grains
}

struct BounceCase {
    const char* name;
    int16_t velX, velY;         // before gravity
    int32_t wallRow, wallColumn;  // relative to the grain at (50, 50)
    int16_t wantVelX, wantVelY;   // wantVelX unused (checked against the draw) when draws = 1
    int draws;
};

TEST_F(GrainTest, BouncesOffSolidCells)
{
    const BounceCase cases[] = {
        {"down onto the floor", 0, 92, 1, 0, 0, -50, 1},
        {"up into the floor", 0, -308, -1, 0, 0, 150, 0},
        {"right into a wall", 300, -8, 0, 1, -150, 0, 0},
        {"left into a wall", -301, -8, 0, -1, 150, 0, 0},
        {"left at 16-bit extreme", -32768, -8, 0, -1, -16384, 0, 0},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        playfield[Cell(50 + c.wallRow, 50 + c.wallColumn)] = CELL_FLOOR;
        Grain* grain = Place(50, 50, c.velX, c.velY, 0, c.velY > 0 ? 200 : 0);
        const uint8_t code = grain->code;
        const int32_t r = UpcomingDraws(1)[0];
        const uint32_t state = gameRandomState;
        UpdateGrains();
        EXPECT_EQ(grain->cell, Cell(50, 50));
        EXPECT_EQ(grain->code, code - CELL_HARDNESS_STEP);
        EXPECT_EQ(grain->velY, c.wantVelY);
        if (c.draws == 1) {
            EXPECT_EQ(grain->velX, c.velX + 15 - (r & 31));
        } else {
            EXPECT_EQ(grain->velX, c.wantVelX);
            EXPECT_EQ(gameRandomState, state);
        }
        EXPECT_EQ(playfield[Cell(50 + c.wallRow, 50 + c.wallColumn)], CELL_FLOOR);
    }
}

TEST_F(GrainTest, HitsWearCellsAwayByTheirHardness)
{
    const struct {
        uint8_t before, after;
    } cases[] = {
        {CELL_ROCK, 0x92}, {0x92, 0x52}, {0x52, CELL_EMPTY},    {CELL_BRICK, 0x51},
        {0x51, CELL_EMPTY}, {CELL_BANNER, 0x83}, {CELL_BARRIER, 0x93}, {CELL_FLOOR, CELL_FLOOR},
        {CELL_SIDE_WALL, CELL_SIDE_WALL}, {CELL_INK, CELL_INK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        SetUp();
        playfield[Cell(71, 50)] = c.before;
        Place(70, 50, 0, 0, 0, 255);
        UpdateGrains();
        EXPECT_EQ(playfield[Cell(71, 50)], c.after);
    }
}

TEST_F(GrainTest, TheFourthBounceEndsAGrain)
{
    playfield[Cell(71, 50)] = CELL_FLOOR;
    Grain* grain = Place(70, 50, 0, 0);
    const uint8_t emitted = grain->code;
    for (int bounce = 1; bounce <= 3; ++bounce) {
        grain->fracY = 255;
        grain->velY = 0;
        UpdateGrains();
        ASSERT_EQ(grainCount, 1);
        EXPECT_EQ(grain->code, emitted - bounce * CELL_HARDNESS_STEP);
        EXPECT_EQ(playfield[Cell(70, 50)] & CELL_COLOR_MASK, emitted & CELL_COLOR_MASK);
    }
    EXPECT_EQ(grain->code & ~CELL_COLOR_MASK & 0xFF, 0);  // 0x06 or 0x07
    grain->fracY = 255;
    grain->velY = 0;
    UpdateGrains();
    EXPECT_EQ(grainCount, 0);
    EXPECT_EQ(playfield[Cell(70, 50)], CELL_EMPTY);
    EXPECT_EQ(cellGrain[Cell(70, 50)], nullptr);
    EXPECT_EQ(liveGrains, nullptr);
    EXPECT_EQ(freeGrains, grain);
    EXPECT_EQ(PoolProblem(), "");
}

TEST_F(GrainTest, FreeGrainRelinksTheLiveListAndReturnsTheFollower)
{
    Grain* first = Place(20, 20, 0, 0);
    Grain* second = Place(20, 22, 0, 0);
    Grain* third = Place(20, 24, 0, 0);  // live list: third, second, first
    EXPECT_EQ(FreeGrain(second), first);
    EXPECT_EQ(third->next, first);
    EXPECT_EQ(first->prev, third);
    EXPECT_EQ(FreeGrain(third), first);
    EXPECT_EQ(liveGrains, first);
    EXPECT_EQ(first->prev, nullptr);
    EXPECT_EQ(FreeGrain(first), nullptr);
    EXPECT_EQ(liveGrains, nullptr);
    // Freed records are reused newest freed first.
    EXPECT_EQ(AllocGrain(), first);
    EXPECT_EQ(AllocGrain(), third);
}

}  // namespace
