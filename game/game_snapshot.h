// Save and restore of the whole simulated state: every module-level variable of
// the game, the engine's Input and the frame timing its step reads. A state saved
// before frame N and restored, in this process or another, makes frame N and
// every later frame exactly as running straight on would.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class Engine;

// The state as position-independent bytes: pointers become indices into the
// grain pool and offsets into the view or the playfield. About 60 KB, most of
// it the playfield, the view and its colours.
std::vector<uint8_t> SaveGameSnapshot(const Engine& engine);

// Puts a saved state back into the game and into engine's Input and timing.
// Returns false, changing nothing, when the bytes are not a state of this
// layout or a pointer in them would leave its array (a grain index, a list
// that loops or shares records, a live list longer or shorter than grainCount,
// a text target outside its image). The game's other values are taken as saved:
// only this program's own states are meant to come back.
bool RestoreGameSnapshot(std::span<const uint8_t> bytes, Engine& engine);
