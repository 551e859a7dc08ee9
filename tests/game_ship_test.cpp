// The ship: turning, thrust, limits, exhaust, fountain, collision, aim line, image.
#include "game/ship.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "game/grain.h"
#include "game/sine_table.h"
#include "game/text.h"
#include "game_test_support.h"

namespace {

using game_test::Cell;

// Drives the ship's movement, exhaust, collision test and drawing by writing the shared game
// globals, making a call and reading the globals back. SetUp rebuilds those globals before each
// test. Positions hold 256 units per cell with rows growing downward, and a full turn is 1024
// angle steps. Playfield rows count modulo 128 from a moving top row, while the view shows the
// ship two rows below its own row number.
class ShipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game_test::EmptyPlayfieldInPlay();
        // Column 64 (0x4000 / 256) and row 48 (0x3000 / 256). Higher up, a step would also scroll
        // the cave and shift shipY, upsetting the expected positions.
        shipX = 0x4000;
        shipY = 0x3000;  // below the scroll line
    }

    static int32_t ViewCell(int32_t viewRow, int32_t column) { return viewRow * VIEW_WIDTH + column; }
};

// A turn is 16 steps and the result stays in 0..1023: 0 - 16 wraps to 1008, and 1008 + 16 wraps to
// 0. With both keys held, 100 becomes 84, so only the right turn counts.
TEST_F(ShipTest, TurningWrapsAndRightWinsOverLeft)
{
    const struct {
        int32_t angle, controls, want;
    } cases[] = {
        {0, CTL_RIGHT, 1008},
        {1008, CTL_LEFT, 0},
        {100, CTL_RIGHT | CTL_LEFT, 84},
        {100, 0, 100},
    };
    for (const auto& c : cases) {
        shipAngle = c.angle;
        controls = c.controls;
        ShipStep();
        EXPECT_EQ(shipAngle, c.want) << "from " << c.angle;
    }
}

// Thrust is the table value >> 7, and the shift rounds down: -4095 >> 7 is -32, not -31. Holding
// both buttons gives the same -32 as one, so thrust does not add up.
TEST_F(ShipTest, ThrustAgainstTheExhaustAndGravity)
{
    shipAngle = 768;  // exhaust straight down
    for (int32_t buttons : {CTL_BUTTON1, CTL_BUTTON2, CTL_BUTTON1 | CTL_BUTTON2}) {
        shipVX = shipVY = 0;
        controls = buttons;
        ShipStep();
        EXPECT_EQ(shipVY, -24) << "buttons " << buttons;  // -32 thrust, +8 gravity
        EXPECT_EQ(shipVX, 0);
    }
    // Exhaust to the left pushes right: cos 512 is -4095, >> 7 is -32.
    shipAngle = 512;
    shipVX = shipVY = 0;
    controls = CTL_BUTTON1;
    ShipStep();
    EXPECT_EQ(shipVX, 32);
    EXPECT_EQ(shipVY, 8);

    // No thrust: gravity alone; 8 >> 4 moves nothing yet.
    controls = 0;
    // Velocity is divided by 16 (>> 4) to get the move, so a speed below 16 downward leaves shipY
    // unchanged.
    shipVX = 0;
    shipVY = 0;
    const int32_t y = shipY;
    ShipStep();
    EXPECT_EQ(shipVY, 8);
    EXPECT_EQ(shipY, y);
}

// Gravity makes 1030 into 1038, which is then cut to 1024. The move is 1024 >> 4 = 64 units;
// moving before the clamp would shift x by 313 instead.
TEST_F(ShipTest, VelocityIsClampedBeforeTheMove)
{
    shipVX = -5000;
    shipVY = 1030;
    const int32_t x = shipX;
    const int32_t y = shipY;
    ShipStep();
    EXPECT_EQ(shipVX, -1024);
    EXPECT_EQ(shipVY, 1024);
    EXPECT_EQ(shipX, x - 64);
    EXPECT_EQ(shipY, y + 64);
}

// A starting vy of -8 cancels gravity, so the side cases keep their row. On the right, 0x7CF0 + 64
// = 0x7D30 is outside and the ship returns to 0x7C00; on the left, 0x220 - 64 = 0x1E0 is outside
// while 0x201 is still allowed.
TEST_F(ShipTest, LeavingTheAreaCrashesAndPutsTheShipBack)
{
    const struct {
        const char* name;
        int32_t x, y, vx, vy;
        int32_t wantX, wantY, wantCrash;
    } cases[] = {
        {"right edge", 0x7CF0, 0x3000, 1024, -8, 0x7C00, 0x3000, 1},
        {"still inside left", 0x201, 0x3000, 0, -8, 0x201, 0x3000, 0},
        {"left edge", 0x220, 0x3000, -1024, -8, 0x300, 0x3000, 1},
        {"bottom", 0x4000, 0x4DF0, 0, 1024, 0x4000, 0x4D00, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case expects no crash right after one that sets crashCode, so the state must
        // be rebuilt for each row.
        SetUp();
        shipX = c.x;
        shipY = c.y;
        shipVX = c.vx;
        shipVY = c.vy;
        ShipStep();
        EXPECT_EQ(shipX, c.wantX);
        EXPECT_EQ(shipY, c.wantY);
        EXPECT_EQ(crashCode, c.wantCrash);
    }
}

// Row 16 is above the scroll line, so the cave moves although the same step crashed: the ship goes
// down one row (0x1000 to 0x1100) and topRow wraps from 0 to 127.
TEST_F(ShipTest, ACrashAtTheEdgeStillLetsTheCaveScroll)
{
    shipX = 0x7CF0;
    shipVX = 1024;
    shipY = 0x1000;
    ShipStep();
    EXPECT_EQ(crashCode, 1);
    EXPECT_EQ(shipY, 0x1100);
    EXPECT_EQ(topRow, 127);
}

TEST_F(ShipTest, ExhaustBlowsFiveGrainsIntoEmptyPoints)
{
    shipX = 0x4080;  // column 64
    shipY = 0x3000;  // row 48
    shownTopRow = 10;
    shipAngle = 768;
    shipVX = 64;
    shipVY = -160;
    // Offset 2 falls on row 10 + 48 + 2 - 1 = 59, column 66. Rock there must suppress that grain
    // alone, leaving four of five.
    playfield[Cell(10 + 48 + 1, 64 + 2)] = CELL_ROCK;  // the point 2 to the right is blocked
    EmitExhaust();
    EXPECT_EQ(grainCount, 4);
    // Offset c: c columns beside the ship, |c| - 1 rows below it.
    for (int32_t c : {-2, -1, 0, 1}) {
        const int32_t row = 10 + 48 + (c < 0 ? -c : c) - 1;
        const Grain* grain = cellGrain[Cell(row, 64 + c)];
        ASSERT_NE(grain, nullptr) << "offset " << c;
        EXPECT_EQ(grain->velX, (64 >> 4) + (CosineOf(768) >> 3));
        // Grains inherit a sixteenth of the ship's velocity plus the exhaust speed: -10 - (-512) =
        // 502, downward.
        EXPECT_EQ(grain->velY, (-160 >> 4) - (SineOf(768) >> 3));
    }
}

TEST_F(ShipTest, WhenThePoolRunsOutTheFirstOffsetsGetTheGrains)
{
    shipX = 0x4000;
    // Only the count is raised and the free list stays full, so it is grainCount that limits the
    // emission to two grains.
    grainCount = GRAIN_POOL_SIZE - 2;
    // Offsets are served in array order: 1 lands at row 48, column 65 and -2 at row 49, column 62.
    // Offset 0, third in line, gets nothing.
    const int32_t order[] = {1, -2, 0, 2, -1};
    std::copy(std::begin(order), std::end(order), exhaustOffsets);
    EmitExhaust();
    EXPECT_EQ(grainCount, GRAIN_POOL_SIZE);
    EXPECT_NE(cellGrain[Cell(48, 65)], nullptr);
    EXPECT_NE(cellGrain[Cell(49, 62)], nullptr);
    EXPECT_EQ(cellGrain[Cell(47, 64)], nullptr);
}

TEST_F(ShipTest, TitleShipAndFountain)
{
    PlaceTitleShip();
    EXPECT_EQ(shipX, 0x700);
    EXPECT_EQ(shipY, 0x3C00);
    EXPECT_EQ(shipAngle, 0);
    shownTopRow = 100;
    EmitTitleFountain();
    EXPECT_EQ(grainCount, 4);
    for (int32_t column = 6; column <= 9; ++column) {
        // View row 59 lies just above the title ship's row 60; (100 + 59) & 127 wraps to playfield
        // row 31.
        const Grain* grain = cellGrain[Cell((100 + 59) & 127, column)];
        ASSERT_NE(grain, nullptr) << "column " << column;
        EXPECT_EQ(grain->velX, 512);
        EXPECT_EQ(grain->velY, -384);
    }
}

TEST_F(ShipTest, CollisionWithSolidCellsOnly)
{
    shownTopRow = 120;
    // The ship's own cell, found through shownTopRow: (48 + 120) & 127 = 40. A solid cell's code
    // itself becomes crashCode.
    const int32_t under = Cell((48 + 120) & 127, 64);
    const struct {
        uint8_t code;
        int32_t wantCrash;
    } cases[] = {{CELL_EMPTY, 0}, {0xC7, 0}, {0x06, 0}, {CELL_ROCK, CELL_ROCK}, {CELL_SIDE_WALL, CELL_SIDE_WALL}};
    for (const auto& c : cases) {
        crashCode = 0;
        playfield[under] = c.code;
        TestShipCollision();
        EXPECT_EQ(crashCode, c.wantCrash) << "code " << static_cast<int>(c.code);
    }
}

// Dots sit 0-2, 4-6 and 8-10 cells from the ship's centre. Row 40 shows at view row 42, giving 42
// up to 32. Going down, nothing is drawn from view row 80 on, so row 70 loses its last three dots.
TEST_F(ShipTest, AimLineDotsAndCutOff)
{
    const struct {
        const char* name;
        int32_t y, angle;
        std::vector<int32_t> dotRows;  // view rows of column 64, for a vertical line
    } cases[] = {
        {"up, all nine", 0x2800, 256, {42, 41, 40, 38, 37, 36, 34, 33, 32}},
        {"down from row 77, only the first", 0x4D00, 768, {79}},
        {"down from row 70", 0x4600, 768, {72, 73, 74, 76, 77, 78}},
        {"up from the top of the view, off-image dots dropped", 0, 256, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(std::begin(view), std::end(view), 0);
        shipX = 0x4000;
        shipY = c.y;
        shipAngle = c.angle;
        DrawAimLine();
        std::vector<int32_t> rows;
        for (int32_t row = 0; row < VIEW_HEIGHT; ++row) {
            if (view[ViewCell(row, 64)] == 3) {
                rows.push_back(row);
            }
        }
        std::sort(rows.begin(), rows.end());
        std::vector<int32_t> want = c.dotRows;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(rows, want);
        // Counting over the whole view also catches stray dots outside column 64.
        EXPECT_EQ(std::count(std::begin(view), std::end(view), 3), static_cast<long>(want.size()));
    }
}

TEST_F(ShipTest, AimLineColumnsWrapIntoTheNeighbouringRow)
{
    std::fill(std::begin(view), std::end(view), 0);
    shipX = 0x7C00;  // column 124, aiming right: dots up to column 134
    shipY = 0x2800;
    shipAngle = 0;
    DrawAimLine();
    // Column 128 + k of view row 42 is column k of row 43.
    EXPECT_EQ(view[ViewCell(43, 0)], 3);   // 4 cells out
    // 124 + 10 = 134, which is 6 past the 128-column row; columns are not clipped.
    EXPECT_EQ(view[ViewCell(43, 6)], 3);   // 10 cells out
    EXPECT_EQ(view[ViewCell(42, 126)], 3); // 2 cells out
}

TEST_F(ShipTest, ImageIsABlackSquareWithAWhiteCentre)
{
    std::fill(std::begin(view), std::end(view), 2);
    // The fractions 0x80 and 0x40 are dropped, so the image snaps to whole cells.
    shipX = 0x2A80;  // column 42
    shipY = 0x1E40;  // row 30: view row 32
    DrawShip();
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            EXPECT_EQ(view[ViewCell(32 + dy, 42 + dx)], dx == 0 && dy == 0 ? 0 : 3);
        }
    }
    // Everything outside the 3 x 3 block must keep the filler 2.
    EXPECT_EQ(std::count(std::begin(view), std::end(view), 2), VIEW_SIZE - 9);
}

}  // namespace
