// Playfield text: glyphs of the two one-bit fonts written cell by cell into the
// view or the playfield (the text state lives in game_state.h).
#pragma once

#include <cstdint>

// Rows of every text target are this many bytes apart.
constexpr int32_t TEXT_TARGET_STRIDE = 128;

// The resting text colours: ink of colour 3 (black) on colour 0 (white).
constexpr uint8_t TEXT_INK = 3;
constexpr int32_t TEXT_BACKGROUND = 0;

// Font selectors, by their low two bits.
constexpr int32_t FONT_SMALL_WIDE = 0;  // SmallFont in 5 x 10 blocks: the resting state
constexpr int32_t FONT_LARGE = 129;     // LargeFont, 8 x 16: the title word
constexpr int32_t FONT_SMALL = 130;     // SmallFont, 4 x 6: status and score texts

// Sets textTarget when target is not null; returns the current textTarget.
uint8_t* SetTextTarget(uint8_t* target);
// Chooses font image and glyph size by selector & 3 (3 is never used and
// selects nothing).
void SelectFont(int32_t selector);
// Code written for set glyph pixels.
void SetTextInk(uint8_t code);
// code >= 0: clear pixels write code (low 8 bits); code < 0: they are transparent.
void SetTextBackground(int32_t code);
// Top-left corner of the next text.
void SetTextPos(int32_t x, int32_t y);
// Draws text (zero-terminated) at the text position without moving it. There is
// no clipping: the text must lie inside its target. Returns 1.
int32_t DrawText(const char* text);
