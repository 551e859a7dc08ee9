// Definitions of the game's module-level state and its program-start values.
#include "game/game_state.h"

#include <algorithm>
#include <iterator>

#include "game/fonts.h"

namespace {

// Entries 2 and 8 hold the same colour, 0x630C, so the rock starts on the first step of its cycle,
// matching rockColorIndex 0. Keep the two equal when changing either.
constexpr uint16_t START_PALETTE[CELL_PALETTE_SIZE] = {
    0xFFFF, 0xAD55, 0x630C, 0x0000, 0xE789, 0xF649, 0xF449, 0xA000,  // indices 0-7
    0x630C, 0xAD40, 0x6300, 0xF81F, 0xA815, 0x600C, 0x07FF, 0x0555, 0x030C,  // rock cycle
    0, 0, 0,
};
// ShuffleExhaust swaps entries k and k + 1 with k from 0 to 3, so the array stays a permutation of
// these five values.
constexpr int32_t START_EXHAUST_OFFSETS[5] = {-2, 2, -1, 1, 0};
constexpr int32_t START_TIME_LEFT = 3000;

}  // namespace

int32_t gameMode;
int32_t controls;
int32_t shipX;
int32_t shipY;
int32_t shipVX;
int32_t shipVY;
int32_t shipAngle;
int32_t crashCode;
int32_t topRow;
int32_t shownTopRow;
int32_t stepCount;
int32_t timeLeft;
int32_t score;
int32_t climbHeight;
int32_t shownScore;
int32_t highScore;
int32_t highScoreHeight;
int16_t maxHoleWidth;
int16_t maxHoleHeight;
int32_t grainCount;
int32_t rockColorIndex;
int32_t exhaustOffsets[5];
char textScratch[256];

Playfield playfield;
uint8_t view[VIEW_SIZE];
Rgb565 viewPixels[VIEW_SIZE];
Grain* cellGrain[PLAYFIELD_CELLS];
Grain grainPool[GRAIN_POOL_SIZE];
Grain* freeGrains;
Grain* liveGrains;

uint16_t cellPalette[CELL_PALETTE_SIZE];
uint32_t gameRandomState;

uint8_t* textTarget;
int32_t textX;
int32_t textY;
uint8_t textColor;
uint8_t textBackground;
uint8_t textTransparent;
int32_t glyphWidth;
int32_t glyphHeight;
const uint8_t* fontImage;

// Leaves gameMode at MODE_TITLE_INIT, so the next GameStep runs InitMode, which builds the walls
// and resets the grain pool.
void GameStateRestart()
{
    gameMode = MODE_TITLE_INIT;
    controls = 0;
    shipX = shipY = shipVX = shipVY = shipAngle = 0;
    crashCode = 0;
    topRow = shownTopRow = stepCount = 0;
    timeLeft = START_TIME_LEFT;
    score = climbHeight = shownScore = highScore = highScoreHeight = 0;
    maxHoleWidth = maxHoleHeight = 0;
    grainCount = 0;
    rockColorIndex = 0;
    std::copy(std::begin(START_EXHAUST_OFFSETS), std::end(START_EXHAUST_OFFSETS), exhaustOffsets);
    std::fill(std::begin(textScratch), std::end(textScratch), '\0');

    std::fill(std::begin(playfield), std::end(playfield), CELL_EMPTY);
    std::fill(std::begin(view), std::end(view), 0);
    std::fill(std::begin(viewPixels), std::end(viewPixels), Rgb565());
    // These entries and both list heads point into grainPool, so they are cleared together with
    // it; a leftover pointer would lead to a blanked record.
    std::fill(std::begin(cellGrain), std::end(cellGrain), nullptr);
    std::fill(std::begin(grainPool), std::end(grainPool), Grain{});
    freeGrains = liveGrains = nullptr;

    std::copy(std::begin(START_PALETTE), std::end(START_PALETTE), cellPalette);
    // InitMode leaves this alone, so a second game continues the random sequence; only a restart
    // repeats it from the beginning.
    gameRandomState = 1;

    // GameReset passes view to SetTextTarget, so call it after a restart, before stepping the
    // game.
    textTarget = nullptr;
    textX = textY = 0;
    textColor = 3;
    textBackground = 0;
    textTransparent = 0;
    glyphWidth = 4;
    glyphHeight = 6;
    fontImage = SmallFont.data();
}

// The state holds its start values before main runs; nothing else in the
// program touches it during static initialisation.
[[maybe_unused]] static const bool stateAtStart = (GameStateRestart(), true);
