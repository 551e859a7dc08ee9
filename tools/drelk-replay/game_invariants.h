// The grain pool's invariants, checked against the game's state between frames.
#pragma once

#include <string>

// True when the state holds together: the live list (with correct back links)
// and the free list hold each of the 500 records exactly once, grainCount is
// the live list's length, every cell with the grain bit is owned in cellGrain
// by a live grain whose cell it is, and no cellGrain entry points to a free
// record. Otherwise false, with the first violation described in violation.
bool CheckGameInvariants(std::string& violation);
