// The game's whole world: every module-level variable of the game, the cell
// codes and the grain record. All game modules read and write this state by
// name, from the program's one thread, inside GameApp's Update and Draw.
#pragma once

#include <cstdint>

#include "engine/base/rgb565.h"

// ---------------------------------------------------------------------------
// Playfield and view geometry
// ---------------------------------------------------------------------------

// The playfield is a ring of 128 x 128 cells addressed by row * 128 + column.
// Neighbour steps are taken on the index modulo 16384, so above row 0 lies
// row 127 (and left of column 0 the last column of the row above, which play
// never reaches because of the side walls).
constexpr int32_t PLAYFIELD_WIDTH = 128;
constexpr int32_t PLAYFIELD_ROWS = 128;
constexpr int32_t PLAYFIELD_CELLS = PLAYFIELD_WIDTH * PLAYFIELD_ROWS;
constexpr int32_t PLAYFIELD_INDEX_MASK = PLAYFIELD_CELLS - 1;  // 0x3FFF
constexpr int32_t PLAYFIELD_ROW_MASK = PLAYFIELD_ROWS - 1;     // 127

// Playfield rows visible at once, from shownTopRow down; view rows 2 to 79.
constexpr int32_t CAVE_VIEW_ROWS = 78;
constexpr int32_t CAVE_VIEW_FIRST_ROW = 2;

// The view: 128 x 88 palette indices, row-major, the picture the player sees.
constexpr int32_t VIEW_WIDTH = 128;
constexpr int32_t VIEW_HEIGHT = 88;
constexpr int32_t VIEW_SIZE = VIEW_WIDTH * VIEW_HEIGHT;

// Side walls: columns 0-3 and 124-127 of every row are indestructible.
constexpr int32_t CAVE_LEFT_COLUMN = 4;     // first column inside the walls
constexpr int32_t CAVE_RIGHT_COLUMN = 123;  // last column inside the walls

// ---------------------------------------------------------------------------
// Cell codes
// ---------------------------------------------------------------------------

// Bits 0-2: palette index (all the player sees of a cell). Bit 2 alone marks a
// grain: only grain codes have it. Bits 6-7: hardness, the hits a cell still
// withstands; a non-empty cell with hardness 0 is indestructible. In a grain's
// own code the hardness bits count the wall bounces it still survives.
constexpr uint8_t CELL_COLOR_MASK = 0x07;
constexpr uint8_t CELL_GRAIN_BIT = 0x04;
constexpr uint8_t CELL_HARDNESS_MASK = 0xC0;
constexpr uint8_t CELL_HARDNESS_STEP = 0x40;

constexpr uint8_t CELL_EMPTY = 0x00;
constexpr uint8_t CELL_INK = 0x03;        // the title word; indestructible
constexpr uint8_t CELL_SIDE_WALL = 0x0B;  // indestructible
constexpr uint8_t CELL_FLOOR = 0x13;      // bottom row of the cave view; indestructible
constexpr uint8_t CELL_BRICK = 0x91;      // title bricks, two hits
constexpr uint8_t CELL_BANNER = 0xC3;     // title banner and score texts, three hits
constexpr uint8_t CELL_GRAIN = 0xC6;      // a new grain: 0xC6 or 0xC7 (colour 6 or 7)
constexpr uint8_t CELL_ROCK = 0xD2;       // cave rock, three hits
constexpr uint8_t CELL_BARRIER = 0xD3;    // the line laid every 128 rows of climb

// ---------------------------------------------------------------------------
// Modes and controls
// ---------------------------------------------------------------------------

constexpr int32_t MODE_TITLE_INIT = 0;  // becomes MODE_TITLE within the same step
constexpr int32_t MODE_TITLE = 1;       // attract mode
constexpr int32_t MODE_PLAY_INIT = 2;   // becomes MODE_PLAY within the same step
constexpr int32_t MODE_PLAY = 3;        // flying, or game over once crashCode != 0
constexpr int32_t MODE_PAUSED = 4;

// Bits 0-7 of the control word: held at the latest poll. Bits 8-15: the same
// controls newly pressed (held bits shifted left by CTL_PRESSED_SHIFT).
constexpr int32_t CTL_RIGHT = 0x01;
constexpr int32_t CTL_LEFT = 0x02;
constexpr int32_t CTL_DOWN = 0x04;
constexpr int32_t CTL_UP = 0x08;
constexpr int32_t CTL_BUTTON2 = 0x10;
constexpr int32_t CTL_BUTTON1 = 0x20;
constexpr int32_t CTL_MINUS = 0x40;
constexpr int32_t CTL_STAR = 0x80;
constexpr int32_t CTL_HELD_MASK = 0xFF;
constexpr int32_t CTL_PRESSED_SHIFT = 8;
constexpr int32_t CTL_THRUST = CTL_BUTTON1 | CTL_BUTTON2;
constexpr int32_t CTL_START = 0x10000;  // the start key was released since the last frame

// ---------------------------------------------------------------------------
// Grains
// ---------------------------------------------------------------------------

constexpr int32_t GRAIN_POOL_SIZE = 500;

// One dust grain. Every record is on exactly one list: the free list (singly
// linked through next, newest freed first) or the live list (doubly linked,
// newest grain first). velX and velY sit side by side because colliding
// grains exchange them as one pair.
struct Grain {
    Grain* next;
    Grain* prev;    // live list only; not kept up on the free list
    int16_t fracX;  // position inside the cell, 1/256 cell
    int16_t fracY;
    int16_t velX;   // 1/256 cell per frame, positive right
    int16_t velY;   // 1/256 cell per frame, positive down
    int16_t cell;   // playfield index 0 to 16383
    uint8_t code;   // its cell code: colour, grain bit, bounces left
};

// ---------------------------------------------------------------------------
// Game variables (program-start values in parentheses; everything else 0)
// ---------------------------------------------------------------------------

// A 128 x 128 ring of cell codes.
using Playfield = uint8_t[PLAYFIELD_CELLS];

extern int32_t gameMode;      // MODE_..., (MODE_TITLE_INIT)
extern int32_t controls;      // control word the step of this frame reads
// Ship position: 8.8 fixed point, 256 = one cell; column shipX >> 8, view row
// of the cave (shipY >> 8).
extern int32_t shipX;
extern int32_t shipY;
// Ship velocity: 1/4096 cell per frame, kept within -1024 to 1024.
extern int32_t shipVX;
extern int32_t shipVY;
extern int32_t shipAngle;     // exhaust direction, 0 to 1023 per turn; 0 right, 256 up
extern int32_t crashCode;     // 0 while flying; else the cell hit, or 1
extern int32_t topRow;        // playfield row at the top of the cave view
extern int32_t shownTopRow;   // topRow as of the latest view refresh
extern int32_t stepCount;     // game steps since the latest mode initialisation
extern int32_t timeLeft;      // frames of play time left (3000)
extern int32_t score;         // score of the current or last game
extern int32_t climbHeight;   // rows climbed; a game starts at -58
extern int32_t shownScore;    // the displayed score, counting up toward score
extern int32_t highScore;     // best score since the program started
extern int32_t highScoreHeight;  // climbHeight of the game that set highScore
extern int16_t maxHoleWidth;  // bounds of the random hole size
extern int16_t maxHoleHeight;
extern int32_t grainCount;    // live grains, 0 to 500
extern int32_t rockColorIndex;   // 0 to 8, position in the rock colour cycle
extern int32_t exhaustOffsets[5];  // column offsets of the exhaust points (-2, 2, -1, 1, 0)
extern char textScratch[256];      // formatted status texts

extern Playfield playfield;
extern uint8_t view[VIEW_SIZE];            // palette indices 0 to 7
extern Rgb565 viewPixels[VIEW_SIZE];       // view through cellPalette, made by Draw
extern Grain* cellGrain[PLAYFIELD_CELLS];  // the grain in each cell, or null
extern Grain grainPool[GRAIN_POOL_SIZE];
extern Grain* freeGrains;  // head of the free list
extern Grain* liveGrains;  // head of the live list

// RGB565 colours: entries 0-7 for palette indices 0-7 (entry 2, the rock, is
// the one that changes), entries 8-16 the rock colour cycle, 17-19 unused.
constexpr int32_t CELL_PALETTE_SIZE = 20;
constexpr int32_t ROCK_PALETTE_ENTRY = 2;
constexpr int32_t ROCK_CYCLE_FIRST_ENTRY = 8;
constexpr int32_t ROCK_CYCLE_LAST_INDEX = 8;  // rockColorIndex wraps after it
extern uint16_t cellPalette[CELL_PALETTE_SIZE];

// The state of GameRandom: 1 at program start, never reseeded.
extern uint32_t gameRandomState;

// ---------------------------------------------------------------------------
// Text drawing state (see text.h)
// ---------------------------------------------------------------------------

extern uint8_t* textTarget;       // image texts go into, rows 128 bytes apart (null)
extern int32_t textX;             // left edge of the next text
extern int32_t textY;             // top edge of the next text
extern uint8_t textColor;         // code of set glyph pixels (3)
extern uint8_t textBackground;    // code of clear glyph pixels (0)
extern uint8_t textTransparent;   // 1: clear pixels leave the target alone (0)
extern int32_t glyphWidth;        // cells per glyph across, and the advance (4)
extern int32_t glyphHeight;       // cells per glyph down (6)
extern const uint8_t* fontImage;  // current font (SmallFont)

// Puts every variable above back to its program-start value. The program never
// needs it (static initialisation gives the same values); tests and tools call
// it to begin a fresh run within one process.
void GameStateRestart();
