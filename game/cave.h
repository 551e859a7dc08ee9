// The cave: the play scroll with its hole carving, floor, barrier and rock
// colour cycle, and the title scroll with its decorations.
#pragma once

#include <cstdint>

// One row of climb: the ship and view move up a row, the climb is scored, a
// hole is carved in the hidden rows above and the floor follows the view.
void ScrollCave();
// Every eighth title step: decorates the hidden rows when topRow is a multiple
// of 32, then scrolls one row with an empty cave.
void ScrollTitle();
// Lays floorCode across the bottom row of the view (removing grains there) and
// freshCode across the row after it, the highest hidden row.
void RenewBottomRows(uint8_t floorCode, uint8_t freshCode);
