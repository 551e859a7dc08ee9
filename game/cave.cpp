// Cave generation and scrolling.
#include "game/cave.h"

#include <algorithm>
#include <cstdint>

#include "engine/runtime/print.h"
#include "game/game_random.h"
#include "game/game_state.h"
#include "game/grain.h"
#include "game/score.h"
#include "game/text.h"
#include "game/title_banner.h"

namespace {

constexpr int32_t BARRIER_TOP_ROW = 111;  // topRow at which a barrier is laid
constexpr int32_t BARRIER_ROW = 109;
constexpr int32_t HOLE_MIN_SIZE = 4;
constexpr int32_t HOLE_BOUND_MAX = 21;
constexpr int32_t HOLE_LOWEST_ROW_ABOVE_TOP = 20;
constexpr int32_t HOLE_COLUMN_SPAN = 120;
constexpr int32_t TITLE_SCROLL_PERIOD_MASK = 7;  // the title scrolls every eighth step
constexpr int32_t DECORATION_SPACING = 32;       // rows between title decorations
constexpr int32_t DECORATION_ROWS_ABOVE_TOP = 24;
constexpr int32_t BANNER_ROWS_ABOVE_TOP = 16;

void FillRowInsideWalls(int32_t row, uint8_t code)
{
    uint8_t* start = &playfield[(row & PLAYFIELD_ROW_MASK) * PLAYFIELD_WIDTH];
    std::fill(start + CAVE_LEFT_COLUMN, start + CAVE_RIGHT_COLUMN + 1, code);
}

// A solid line with an empty row on each side, and the next rock colour.
void LayBarrier()
{
    FillRowInsideWalls(BARRIER_ROW - 1, CELL_EMPTY);
    FillRowInsideWalls(BARRIER_ROW, CELL_BARRIER);
    FillRowInsideWalls(BARRIER_ROW + 1, CELL_EMPTY);
    ++rockColorIndex;
    if (rockColorIndex > ROCK_CYCLE_LAST_INDEX) {
        rockColorIndex = 0;
    }
    cellPalette[ROCK_PALETTE_ENTRY] = cellPalette[ROCK_CYCLE_FIRST_ENTRY + rockColorIndex];
}

// Holes shrink as the climb goes on: 20 - (climbHeight + 40) / 64, kept within
// 4 to 21. Worked out in 64 bits so that even a climb near the 32-bit limit
// gives a bound of 4 instead of overflowing.
void SetHoleBounds()
{
    const int64_t bound = 20 - ((int64_t{climbHeight} + 40) >> 6);
    const auto clamped = static_cast<int16_t>(std::clamp<int64_t>(bound, HOLE_MIN_SIZE, HOLE_BOUND_MAX));
    maxHoleWidth = clamped;
    maxHoleHeight = clamped;
}

// One random hole 20 to 50 rows above the top of the view, never touching the
// side walls. The four draws are taken in this order: width, height, lowest
// row, left column.
void CarveHole()
{
    const int32_t width = GameRandom() % maxHoleWidth + HOLE_MIN_SIZE;
    const int32_t height = GameRandom() % maxHoleHeight + HOLE_MIN_SIZE;
    const int32_t lowestRow = (topRow - HOLE_LOWEST_ROW_ABOVE_TOP - (GameRandom() & 7)) & PLAYFIELD_ROW_MASK;
    const int32_t left = GameRandom() % (HOLE_COLUMN_SPAN - width) + CAVE_LEFT_COLUMN;
    for (int32_t k = 0; k < height; ++k) {
        uint8_t* row = &playfield[((lowestRow - k) & PLAYFIELD_ROW_MASK) * PLAYFIELD_WIDTH];
        std::fill(row + left, row + left + width, CELL_EMPTY);
    }
}

void DrawBrickBand(int32_t firstRow)
{
    for (int32_t i = 0; i < 16; ++i) {
        // Rows 4-7 and 12-15 are shifted by half a block.
        const int32_t start = (i & 4) == 0 ? 12 : 16;
        uint8_t* row = &playfield[(firstRow + i) * PLAYFIELD_WIDTH];
        for (int32_t block = 0; block < 13; ++block) {
            std::fill(row + start + 8 * block, row + start + 8 * block + 4, CELL_BRICK);
        }
    }
}

void DrawTitleBanner(int32_t firstRow)
{
    for (int32_t y = 0; y < TITLE_BANNER_ROWS; ++y) {
        uint8_t* row = &playfield[((firstRow + y) & PLAYFIELD_ROW_MASK) * PLAYFIELD_WIDTH];
        for (int32_t x = 0; x < TITLE_BANNER_WIDTH; ++x) {
            if ((TitleBanner[y * TITLE_BANNER_ROW_BYTES + x / 8] & (0x80 >> (x % 8))) != 0) {
                row[x] = CELL_BANNER;
            }
        }
    }
}

void DrawBestScores()
{
    SetTextInk(CELL_BANNER);
    SelectFont(FONT_SMALL);
    PrintToString(textScratch, "    height: %8d", highScoreHeight % 1000000);
    SetTextPos(38, 0);
    DrawText(textScratch);
    PrintToString(textScratch, "high-score: %8d", highScore % 1000000);
    SetTextPos(38, 6);
    DrawText(textScratch);
}

// The decorations of the title, drawn into the hidden rows 6 to 23 above the
// top of the view: bricks with the title word, the best scores, the banner.
void DecorateTitle()
{
    const int32_t targetRow = (topRow - DECORATION_ROWS_ABOVE_TOP) & PLAYFIELD_ROW_MASK;
    SetTextTarget(&playfield[targetRow * PLAYFIELD_WIDTH]);
    SetTextBackground(CELL_EMPTY);
    switch (topRow / DECORATION_SPACING) {
    case 0:
        DrawBrickBand(targetRow);
        SetTextInk(CELL_INK);
        SelectFont(FONT_LARGE);
        SetTextPos(44, 0);
        DrawText("drelk");
        break;
    case 1:
        DrawTitleBanner((topRow - BANNER_ROWS_ABOVE_TOP) & PLAYFIELD_ROW_MASK);
        break;
    case 2:
        DrawBestScores();
        break;
    default:
        break;
    }
    SelectFont(FONT_SMALL_WIDE);
    SetTextInk(TEXT_INK);
    SetTextBackground(TEXT_BACKGROUND);
    SetTextTarget(view);
}

}  // namespace

void ScrollCave()
{
    shipY += 256;
    topRow = (topRow - 1) & PLAYFIELD_ROW_MASK;
    ++climbHeight;
    if (climbHeight > 0) {
        ScoreClimb();
    }
    if (topRow == BARRIER_TOP_ROW && climbHeight > 0) {
        LayBarrier();
    }
    SetHoleBounds();
    CarveHole();
    RenewBottomRows(CELL_FLOOR, CELL_ROCK);
}

void ScrollTitle()
{
    if ((stepCount & TITLE_SCROLL_PERIOD_MASK) != 0) {
        return;
    }
    if (topRow % DECORATION_SPACING == 0) {
        DecorateTitle();
    }
    topRow = (topRow - 1) & PLAYFIELD_ROW_MASK;
    RenewBottomRows(CELL_FLOOR, CELL_EMPTY);
}

void RenewBottomRows(uint8_t floorCode, uint8_t freshCode)
{
    const int32_t floorRow = (topRow + CAVE_VIEW_ROWS - 1) & PLAYFIELD_ROW_MASK;
    for (int32_t column = CAVE_LEFT_COLUMN; column <= CAVE_RIGHT_COLUMN; ++column) {
        const int32_t cell = floorRow * PLAYFIELD_WIDTH + column;
        if ((playfield[cell] & CELL_GRAIN_BIT) != 0) {
            RemoveGrainAt(cell);
        }
        playfield[cell] = floorCode;
    }
    // Written without looking at grains: this is the previous floor, which no
    // grain enters, or a row of the freshly reset playfield.
    FillRowInsideWalls(floorRow + 1, freshCode);
}
