// Helpers shared by the game's tests: a look ahead at the random draws the
// game is about to take, and checks on the grain pool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/grain.h"
#include "game/text.h"

namespace game_test {

// A game in play on an empty playfield: program-start state, an empty grain
// pool, texts going into the view and the climb where a game starts.
inline void EmptyPlayfieldInPlay()
{
    GameStateRestart();
    ResetGrainPool();
    SetTextTarget(view);
    gameMode = MODE_PLAY;
    climbHeight = -58;
}

// The next n values GameRandom will return, without taking them.
inline std::vector<int32_t> UpcomingDraws(int n)
{
    std::vector<int32_t> draws;
    uint32_t state = gameRandomState;
    for (int i = 0; i < n; ++i) {
        state = state * 214013u + 2531011u;
        draws.push_back(static_cast<int32_t>((state >> 16) & 0x7FFF));
    }
    return draws;
}

inline int32_t Cell(int32_t row, int32_t column) { return row * PLAYFIELD_WIDTH + column; }

// Records on the live list, newest first.
inline std::vector<Grain*> LiveGrains()
{
    std::vector<Grain*> grains;
    for (Grain* g = liveGrains; g != nullptr; g = g->next) {
        grains.push_back(g);
    }
    return grains;
}

// The pool's bookkeeping holds together: every record on exactly one list,
// grainCount the live list's length, every grain code in the playfield owned
// by a live grain in that cell. Returns an empty string when it does.
inline std::string PoolProblem()
{
    std::vector<int> seen(GRAIN_POOL_SIZE, 0);
    int32_t live = 0;
    for (Grain* g = liveGrains; g != nullptr; g = g->next) {
        ++seen[g - grainPool];
        ++live;
        if (g->next != nullptr && g->next->prev != g) {
            return "live list prev link broken";
        }
        if (live > GRAIN_POOL_SIZE) {
            return "live list loops";
        }
    }
    int32_t free = 0;
    for (Grain* g = freeGrains; g != nullptr && free <= GRAIN_POOL_SIZE; g = g->next) {
        ++seen[g - grainPool];
        ++free;
    }
    for (int i = 0; i < GRAIN_POOL_SIZE; ++i) {
        if (seen[i] != 1) {
            return "record " + std::to_string(i) + " is on " + std::to_string(seen[i]) + " lists";
        }
    }
    if (live != grainCount) {
        return "grainCount " + std::to_string(grainCount) + " but " + std::to_string(live) + " live";
    }
    for (int32_t cell = 0; cell < PLAYFIELD_CELLS; ++cell) {
        if ((playfield[cell] & CELL_GRAIN_BIT) == 0) {
            continue;
        }
        const Grain* owner = cellGrain[cell];
        if (owner == nullptr || owner->cell != cell) {
            return "cell " + std::to_string(cell) + " holds a grain code without its grain";
        }
        bool isLive = false;
        for (Grain* g = liveGrains; g != nullptr; g = g->next) {
            isLive = isLive || g == owner;
        }
        if (!isLive) {
            return "cell " + std::to_string(cell) + " is owned by a free record";
        }
    }
    return "";
}

}  // namespace game_test
