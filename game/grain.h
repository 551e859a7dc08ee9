// Grains: the pool of dust records and the per-frame grain update.
#pragma once

#include <cstdint>

#include "game/game_state.h"

// Links all 500 records in index order onto the free list and empties the live
// list. The caller clears cellGrain and grainCount.
void ResetGrainPool();
// Moves the first free record to the front of the live list; null when none is free.
Grain* AllocGrain();
// Unlinks grain from the live list and pushes it onto the free list; returns
// the grain that followed it. Leaves the playfield, cellGrain and grainCount alone.
Grain* FreeGrain(Grain* grain);
// Creates a grain in an empty cell (0 to 16383) unless 500 are alive; its
// colour takes one GameRandom draw.
void EmitGrain(int32_t cell, int32_t velX, int32_t velY);
// Moves every live grain once, newest first: gravity, cell steps, collisions
// with grains (velocity exchange) and solid cells (bounce and erosion).
void UpdateGrains();
// Removes the grain recorded in cell (which holds a grain code) from the game.
void RemoveGrainAt(int32_t cell);
