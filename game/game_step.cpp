// GameStep: the order of one frame's work and the mode machine.
#include "game/game_step.h"

#include <algorithm>
#include <iterator>

#include "game/cave.h"
#include "game/game_random.h"
#include "game/game_state.h"
#include "game/grain.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/status_text.h"
#include "game/text.h"

namespace {

constexpr int32_t ABORT_STAR_HELD = CTL_STAR | (CTL_MINUS << CTL_PRESSED_SHIFT);
constexpr int32_t ABORT_MINUS_HELD = CTL_MINUS | (CTL_STAR << CTL_PRESSED_SHIFT);
constexpr int32_t STAR_PRESSED = CTL_STAR << CTL_PRESSED_SHIFT;

constexpr int32_t GAME_FIRST_ROCK_ROW = 78;  // a game starts with a rock band in rows 78-95
constexpr int32_t GAME_LAST_ROCK_ROW = 95;
constexpr int32_t START_SHIP_X = 0x2800;     // column 40, row 0 of the view
constexpr int32_t START_ANGLE_GAME = 704;    // exhaust down and to the left
constexpr int32_t START_ANGLE_TITLE = 256;
constexpr uint8_t VIEW_RULE_COLOR = 3;       // the black rule in view row 1

bool Flying() { return gameMode == MODE_PLAY && crashCode == 0; }

void ResetPlayfield(bool game)
{
    std::fill(std::begin(playfield), std::end(playfield), game ? CELL_ROCK : CELL_EMPTY);
    if (game) {
        std::fill(std::begin(playfield), &playfield[GAME_FIRST_ROCK_ROW * PLAYFIELD_WIDTH], CELL_EMPTY);
        std::fill(&playfield[(GAME_LAST_ROCK_ROW + 1) * PLAYFIELD_WIDTH], std::end(playfield), CELL_EMPTY);
    }
}

void BuildSideWalls()
{
    for (int32_t row = 0; row < PLAYFIELD_ROWS; ++row) {
        uint8_t* start = &playfield[row * PLAYFIELD_WIDTH];
        std::fill(start, start + CAVE_LEFT_COLUMN, CELL_SIDE_WALL);
        std::fill(start + CAVE_RIGHT_COLUMN + 1, start + PLAYFIELD_WIDTH, CELL_SIDE_WALL);
    }
}

// Modes 0 and 2: a fresh title or a fresh game, then on to mode 1 or 3.
void InitMode()
{
    const bool game = gameMode == MODE_PLAY_INIT;
    if (game) {
        StartScore();
    } else {
        RecordHighScore();
    }
    std::fill(std::begin(cellGrain), std::end(cellGrain), nullptr);
    ResetGrainPool();
    grainCount = 0;
    ResetPlayfield(game);
    std::fill(std::begin(view), std::end(view), 0);
    BuildSideWalls();

    shipX = START_SHIP_X;
    shipY = 0;
    shipVX = 0;
    shipVY = 0;
    shipAngle = game ? START_ANGLE_GAME : START_ANGLE_TITLE;
    shownTopRow = 0;
    topRow = 0;
    crashCode = 0;
    stepCount = 0;
    ++gameMode;

    std::fill(&view[VIEW_WIDTH], &view[2 * VIEW_WIDTH], VIEW_RULE_COLOR);
    DrawStatusLine();
}

// Two exhaust points trade places every frame; the order only decides which
// points get a grain when the pool runs out.
void ShuffleExhaust()
{
    const int32_t k = GameRandom() & 3;
    std::swap(exhaustOffsets[k], exhaustOffsets[k + 1]);
}

// The cave rows in view, each cell's colour only.
void RefreshView()
{
    shownTopRow = topRow;
    for (int32_t i = 0; i < CAVE_VIEW_ROWS; ++i) {
        const uint8_t* source = &playfield[((shownTopRow + i) & PLAYFIELD_ROW_MASK) * PLAYFIELD_WIDTH];
        uint8_t* target = &view[(CAVE_VIEW_FIRST_ROW + i) * VIEW_WIDTH];
        for (int32_t column = 0; column < VIEW_WIDTH; ++column) {
            target[column] = source[column] & CELL_COLOR_MASK;
        }
    }
}

}  // namespace

void GameReset()
{
    SetTextTarget(view);
    std::fill(std::begin(view), std::end(view), 0);
    gameMode = MODE_TITLE_INIT;
}

void GameStep()
{
    if ((controls & ABORT_STAR_HELD) == ABORT_STAR_HELD || (controls & ABORT_MINUS_HELD) == ABORT_MINUS_HELD) {
        if (gameMode >= MODE_PLAY_INIT) {
            gameMode = MODE_TITLE_INIT;
        }
        controls = 0;  // the rest of the step sees no keys
    }
    if (gameMode == MODE_PAUSED) {
        if ((controls & STAR_PRESSED) != 0) {
            gameMode = MODE_PLAY;
        }
        return;
    }
    if (gameMode == MODE_TITLE_INIT || gameMode == MODE_PLAY_INIT) {
        InitMode();
    }
    if ((controls & STAR_PRESSED) != 0 && Flying()) {
        DrawPauseText();
        gameMode = MODE_PAUSED;
        return;
    }

    if (Flying()) {
        ShipStep();
    } else if (gameMode == MODE_TITLE) {
        PlaceTitleShip();
        ScrollTitle();
    }
    ++stepCount;
    ShuffleExhaust();
    if (Flying() && (controls & CTL_THRUST) != 0) {
        EmitExhaust();
    } else if (gameMode == MODE_TITLE) {
        EmitTitleFountain();
    }
    UpdateGrains();
    RefreshView();
    TestShipCollision();
    if (Flying()) {
        DrawAimLine();
    }
    DrawShip();

    if (crashCode != 0 && (controls & CTL_START) != 0) {
        gameMode = MODE_TITLE_INIT;
        cellPalette[ROCK_PALETTE_ENTRY] = cellPalette[ROCK_CYCLE_FIRST_ENTRY];
        rockColorIndex = 0;
    }
    if (Flying() && timeLeft != 0) {
        TickPlayClock();
    }
    CountUpScore();
    if (gameMode == MODE_PLAY && crashCode != 0) {
        DrawGameOverText();
    }
}
