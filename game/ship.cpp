// Ship motion, exhaust, collision, aim line and image.
#include "game/ship.h"

#include <algorithm>
#include <cstdlib>

#include "game/cave.h"
#include "game/game_state.h"
#include "game/grain.h"
#include "game/sine_table.h"

namespace {

constexpr int32_t TURN_STEP = 16;
constexpr int32_t SHIP_GRAVITY = 8;
constexpr int32_t SHIP_SPEED_LIMIT = 1024;
constexpr int32_t SHIP_RIGHT_LIMIT = 0x7D00;  // column 125: crash, back to column 124
constexpr int32_t SHIP_RIGHT_STOP = 0x7C00;
constexpr int32_t SHIP_LEFT_LIMIT = 0x200;    // column 2: crash, back to column 3
constexpr int32_t SHIP_LEFT_STOP = 0x300;
constexpr int32_t SHIP_BOTTOM_LIMIT = 0x4E00;  // row 78, below the cave view
constexpr int32_t SHIP_BOTTOM_STOP = 0x4D00;
constexpr int32_t SCROLL_LINE = 0x2800;        // the view follows a ship above row 40
constexpr int32_t CRASH_LEFT_AREA = 1;

constexpr int32_t TITLE_SHIP_X = 0x700;
constexpr int32_t TITLE_SHIP_Y = 0x3C00;
constexpr int32_t FOUNTAIN_ROW = 59;  // cave row just above the title ship
constexpr int32_t FOUNTAIN_COLUMN = 7;
constexpr int32_t FOUNTAIN_VEL_X = 512;
constexpr int32_t FOUNTAIN_VEL_Y = -384;

constexpr uint8_t SHIP_INK = 3;
constexpr uint8_t SHIP_CENTRE = 0;

int32_t ViewIndex(int32_t x, int32_t y) { return (x >> 8) + ((y >> 8) + CAVE_VIEW_FIRST_ROW) * VIEW_WIDTH; }

// A dot at a column outside the view lands at the far side of the neighbouring
// row, as the row-major addressing gives. Only a dot outside the whole image
// (a ship near the top of the view aiming up) is dropped.
void PutAimDot(int32_t x, int32_t y)
{
    const int32_t index = ViewIndex(x, y);
    if (index >= 0 && index < VIEW_SIZE) {
        view[index] = SHIP_INK;
    }
}

}  // namespace

void ShipStep()
{
    if ((controls & CTL_RIGHT) != 0) {
        shipAngle = (shipAngle - TURN_STEP) & ANGLE_MASK;
    } else if ((controls & CTL_LEFT) != 0) {
        shipAngle = (shipAngle + TURN_STEP) & ANGLE_MASK;
    }
    if ((controls & CTL_THRUST) != 0) {
        // Thrust pushes against the exhaust direction (cos a, -sin a).
        shipVX -= CosineOf(shipAngle) >> 7;
        shipVY += SineOf(shipAngle) >> 7;
    }
    shipVY += SHIP_GRAVITY;
    shipVX = std::clamp(shipVX, -SHIP_SPEED_LIMIT, SHIP_SPEED_LIMIT);
    shipVY = std::clamp(shipVY, -SHIP_SPEED_LIMIT, SHIP_SPEED_LIMIT);
    shipX += shipVX >> 4;
    shipY += shipVY >> 4;

    // A crash at a limit takes effect from the next frame; this one finishes.
    if (shipX >= SHIP_RIGHT_LIMIT) {
        shipX = SHIP_RIGHT_STOP;
        crashCode = CRASH_LEFT_AREA;
    } else if (shipX <= SHIP_LEFT_LIMIT) {
        shipX = SHIP_LEFT_STOP;
        crashCode = CRASH_LEFT_AREA;
    }
    if (shipY >= SHIP_BOTTOM_LIMIT) {
        shipY = SHIP_BOTTOM_STOP;
        crashCode = CRASH_LEFT_AREA;
    }
    if (shipY < SCROLL_LINE) {
        ScrollCave();
    }
}

void PlaceTitleShip()
{
    shipX = TITLE_SHIP_X;
    shipY = TITLE_SHIP_Y;
    shipAngle = 0;
}

void EmitExhaust()
{
    const int32_t velX = (shipVX >> 4) + (CosineOf(shipAngle) >> 3);
    const int32_t velY = (shipVY >> 4) - (SineOf(shipAngle) >> 3);
    for (int32_t offset : exhaustOffsets) {
        // Offset c is the point c columns beside the ship and |c| - 1 rows below it.
        const int32_t row = ((shipY >> 8) + std::abs(offset) + shownTopRow - 1) & PLAYFIELD_ROW_MASK;
        EmitGrain((shipX >> 8) + offset + row * PLAYFIELD_WIDTH, velX, velY);
    }
}

void EmitTitleFountain()
{
    const int32_t row = (shownTopRow + FOUNTAIN_ROW) & PLAYFIELD_ROW_MASK;
    for (int32_t i = -1; i <= 2; ++i) {
        EmitGrain(row * PLAYFIELD_WIDTH + FOUNTAIN_COLUMN + i, FOUNTAIN_VEL_X, FOUNTAIN_VEL_Y);
    }
}

void TestShipCollision()
{
    const int32_t row = ((shipY >> 8) + shownTopRow) & PLAYFIELD_ROW_MASK;
    const uint8_t code = playfield[(shipX >> 8) + row * PLAYFIELD_WIDTH];
    // Grains never harm the ship.
    if (code != CELL_EMPTY && (code & CELL_GRAIN_BIT) == 0) {
        crashCode = code;
    }
}

void DrawAimLine()
{
    const int32_t cosine = CosineOf(shipAngle);
    const int32_t sine = SineOf(shipAngle);
    int32_t x = shipX;
    int32_t y = shipY;
    // Three groups of three dots: steps of one, one and two cells, so the dots
    // lie 0, 1, 2, 4, 5, 6, 8, 9 and 10 cells out.
    for (int32_t group = 0; group < 3; ++group) {
        for (int32_t shift : {4, 4, 3}) {
            if (y >= SHIP_BOTTOM_LIMIT) {
                return;
            }
            PutAimDot(x, y);
            x += cosine >> shift;
            y -= sine >> shift;
        }
    }
}

void DrawShip()
{
    const int32_t p = ViewIndex(shipX, shipY);
    for (int32_t offset : {-129, -128, -127, -1, 1, 127, 128, 129}) {
        view[p + offset] = SHIP_INK;
    }
    view[p] = SHIP_CENTRE;
}
