// The grain pool's invariants: both lists, the live count and cell ownership.
#include "tools/drelk-replay/game_invariants.h"

#include <cstdint>

#include "game/game_state.h"

namespace {

// Checks the grain pool by walking the live list and then the free list, marking each record
// reached with the list it was found on. The marks then answer the later questions: whether a
// record was missed, whether the live count fits, and whether a cell's owner is live. The order
// matters, because the later passes rely on complete marks. Nothing in the game state is changed,
// and the first violation found ends the check with its description.
enum ListMark : uint8_t { ON_NO_LIST, ON_LIVE_LIST, ON_FREE_LIST };

// The pool index of a record pointer, or -1 when it does not point at a record
// of the pool. Compared as addresses, so a wild pointer is reported, not used.
int32_t PoolIndex(const Grain* grain)
{
    // The subtraction is unsigned, so an address below the pool wraps to a huge offset and fails
    // the range test like one past the end. The remainder test rejects pointers into the middle of
    // a record.
    uintptr_t offset = reinterpret_cast<uintptr_t>(grain) - reinterpret_cast<uintptr_t>(grainPool);
    if (offset % sizeof(Grain) != 0 || offset / sizeof(Grain) >= GRAIN_POOL_SIZE) {
        return -1;
    }
    return static_cast<int32_t>(offset / sizeof(Grain));
}

std::string CellName(int32_t cell)
{
    // Cells are numbered row by row, so the quotient is the row and the remainder the column.
    return "cell " + std::to_string(cell) + " (row " + std::to_string(cell / PLAYFIELD_WIDTH) +
           ", column " + std::to_string(cell % PLAYFIELD_WIDTH) + ")";
}

// Walks one list from its head, marking each record; stops at the first record
// that is not in the pool or already marked (which also ends a cycle).
bool WalkList(const Grain* head, ListMark mark, ListMark (&marks)[GRAIN_POOL_SIZE],
              int32_t& length, std::string& violation)
{
    const char* listName = mark == ON_LIVE_LIST ? "live" : "free";
    const Grain* previous = nullptr;
    length = 0;
    for (const Grain* grain = head; grain != nullptr; grain = grain->next) {
        // The index is checked before the loop reads grain->next or grain->prev, so a link that
        // leaves the pool is never followed.
        int32_t index = PoolIndex(grain);
        if (index < 0) {
            violation = std::string("the ") + listName + " list links to a record outside the grain pool";
            return false;
        }
        if (marks[index] != ON_NO_LIST) {
            violation = "grain " + std::to_string(index) + " is on the " + listName +
                        " list and already on the " +
                        (marks[index] == ON_LIVE_LIST ? "live" : "free") + " list";
            return false;
        }
        // Only the live list is held to its back links. For the head, previous is still null, so
        // its prev must be null too.
        if (mark == ON_LIVE_LIST && grain->prev != previous) {
            violation = "grain " + std::to_string(index) + " on the live list has a wrong prev link";
            return false;
        }
        marks[index] = mark;
        previous = grain;
        ++length;
    }
    return true;
}

}  // namespace

bool CheckGameInvariants(std::string& violation)
{
    // Zero initialisation means ON_NO_LIST, which must therefore stay the first enumerator.
    ListMark marks[GRAIN_POOL_SIZE] = {};
    int32_t liveLength = 0;
    int32_t freeLength = 0;
    // Both walks share marks, so a record on both lists is caught in the second walk and reported
    // as on the free list and already on the live list.
    if (!WalkList(liveGrains, ON_LIVE_LIST, marks, liveLength, violation) ||
        !WalkList(freeGrains, ON_FREE_LIST, marks, freeLength, violation)) {
        return false;
    }
    for (int32_t index = 0; index < GRAIN_POOL_SIZE; ++index) {
        if (marks[index] == ON_NO_LIST) {
            violation = "grain " + std::to_string(index) + " is on neither list";
            return false;
        }
        // Free records are left out: their cell value is not checked.
        if (marks[index] == ON_LIVE_LIST &&
            (grainPool[index].cell < 0 || grainPool[index].cell >= PLAYFIELD_CELLS)) {
            violation = "live grain " + std::to_string(index) + " has cell " +
                        std::to_string(grainPool[index].cell) + ", outside the playfield";
            return false;
        }
    }
    if (grainCount != liveLength) {
        violation = "grainCount is " + std::to_string(grainCount) + " but the live list holds " +
                    std::to_string(liveLength) + " grains";
        return false;
    }
    for (int32_t cell = 0; cell < PLAYFIELD_CELLS; ++cell) {
        // The owner is tested even for a cell without the grain bit, so a leftover entry may name
        // a live grain but not a free one.
        const Grain* owner = cellGrain[cell];
        int32_t index = owner ? PoolIndex(owner) : -1;
        if (owner && (index < 0 || marks[index] != ON_LIVE_LIST)) {
            violation = "cellGrain of " + CellName(cell) + " points to " +
                        (index < 0 ? std::string("a record outside the grain pool")
                                   : "grain " + std::to_string(index) + ", which is free");
            return false;
        }
        if ((playfield[cell] & CELL_GRAIN_BIT) == 0) {
            continue;
        }
        if (!owner) {
            violation = CellName(cell) + " holds a grain code but cellGrain has no grain there";
            return false;
        }
        // The owner passed the pool and live tests above, so it can be read and index is valid for
        // the message.
        if (owner->cell != cell) {
            violation = CellName(cell) + " holds a grain code but its cellGrain grain " +
                        std::to_string(index) + " is in cell " + std::to_string(owner->cell);
            return false;
        }
    }
    return true;
}
