// The grain invariant check: a sound pool passes, each kind of damage is named.
#include "tools/drelk-replay/game_invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/game_state.h"

namespace {

// Builds a small consistent grain pool in the game's globals, then damages it in one way at a time
// and expects the check to fail with an exact message. List links, playfield codes and cellGrain
// all describe the same grains, so they have to agree. The damage stays in the globals, which is
// why each case starts from a new pool.
constexpr int32_t CELL_A = 10 * PLAYFIELD_WIDTH + 20;
// An index is row * width + column: the messages below give 1300 for row 10, column 20, and 1429
// for this cell, so a row is 128 wide.
constexpr int32_t CELL_B = 11 * PLAYFIELD_WIDTH + 21;

// A pool with grains 0 and 1 live (in that list order) in cells A and B, and
// 2 to 499 free.
void BuildSoundPool()
{
    GameStateRestart();
    // Grain 499 ends the free chain with null; the "record on both lists" case hooks a live grain
    // on there.
    for (int32_t i = 2; i < GRAIN_POOL_SIZE; ++i) {
        grainPool[i].next = i + 1 < GRAIN_POOL_SIZE ? &grainPool[i + 1] : nullptr;
    }
    freeGrains = &grainPool[2];
    grainPool[0] = {&grainPool[1], nullptr, 0, 0, 0, 0, CELL_A, CELL_GRAIN};
    grainPool[1] = {nullptr, &grainPool[0], 0, 0, 0, 0, CELL_B, CELL_GRAIN + 1};
    liveGrains = &grainPool[0];
    grainCount = 2;
    playfield[CELL_A] = CELL_GRAIN;
    playfield[CELL_B] = CELL_GRAIN + 1;
    cellGrain[CELL_A] = &grainPool[0];
    cellGrain[CELL_B] = &grainPool[1];
}

TEST(CheckGameInvariants, PassesASoundPool)
{
    std::string violation;
    BuildSoundPool();
    EXPECT_TRUE(CheckGameInvariants(violation)) << violation;

    // A grain written over by the cave is still live and owns nothing: sound.
    playfield[CELL_B] = CELL_ROCK;
    // cellGrain still points to grain 1 and grainCount is still 2; a live grain does not need its
    // code in the playfield.
    EXPECT_TRUE(CheckGameInvariants(violation)) << violation;
}

TEST(CheckGameInvariants, NamesTheFirstViolation)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* violation;
    };
    // Some damage breaks two rules, and the text fixes which is named. In the cycle, grain 0 is
    // reached again from grain 1 with a null prev, yet the repeat is reported, not the back link.
    const Case cases[] = {
        {"count off by one", [] { grainCount = 3; },
         "grainCount is 3 but the live list holds 2 grains"},
        {"broken back link", [] { grainPool[1].prev = nullptr; },
         "grain 1 on the live list has a wrong prev link"},
        {"live list cycle", [] { grainPool[1].next = &grainPool[0]; },
         "grain 0 is on the live list and already on the live list"},
        {"record on both lists", [] { grainPool[499].next = &grainPool[1]; },
         "grain 1 is on the free list and already on the live list"},
        {"record lost", [] { grainPool[498].next = nullptr; }, "grain 499 is on neither list"},
        {"wild link", [] { grainPool[0].next = reinterpret_cast<Grain*>(&grainCount); },
         "the live list links to a record outside the grain pool"},
        {"grain code without owner", [] { cellGrain[CELL_A] = nullptr; },
         "cell 1300 (row 10, column 20) holds a grain code but cellGrain has no grain there"},
        {"owner elsewhere", [] { grainPool[0].cell = CELL_B; },
         "cell 1300 (row 10, column 20) holds a grain code but its cellGrain grain 0 is in cell 1429"},
        {"owner is free", [] { cellGrain[5] = &grainPool[7]; },
         "cellGrain of cell 5 (row 0, column 5) points to grain 7, which is free"},
        {"live grain off the playfield", [] { grainPool[1].cell = -3; },
         "live grain 1 has cell -3, outside the playfield"},
    };
    for (const Case& c : cases) {
        BuildSoundPool();
        c.damage();
        std::string violation;
        EXPECT_FALSE(CheckGameInvariants(violation)) << c.what;
        EXPECT_EQ(violation, c.violation) << c.what;
    }
}

}  // namespace
