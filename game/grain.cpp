// Grain pool and grain update.
#include "game/grain.h"

#include <utility>

#include "engine/base/engine_assert.h"
#include "game/game_random.h"

namespace {

constexpr int16_t GRAIN_GRAVITY = 8;
constexpr int16_t CELL_FRACTION = 256;

enum class Move { Down, Up, Sideways };

// A solid cell hit by a grain loses one hardness step and is gone when none is
// left; a cell of hardness 0 is indestructible.
void Erode(int32_t cell)
{
    uint8_t& code = playfield[cell];
    if ((code & CELL_HARDNESS_MASK) == 0) {
        return;
    }
    code = static_cast<uint8_t>(code - CELL_HARDNESS_STEP);
    if ((code & CELL_HARDNESS_MASK) == 0) {
        code = CELL_EMPTY;
    }
}

// Returns true when the grain has no bounce left and dies.
bool LoseBounce(Grain& grain)
{
    if ((grain.code & CELL_HARDNESS_MASK) != 0) {
        grain.code = static_cast<uint8_t>(grain.code - CELL_HARDNESS_STEP);
        return false;
    }
    grain.code = CELL_EMPTY;
    return true;
}

// -v >> 1 in 16-bit arithmetic, as every grain field is computed (so -32768
// stays -32768 before the shift).
int16_t HalfReversed(int16_t v)
{
    const auto reversed = static_cast<int16_t>(-v);
    return static_cast<int16_t>(reversed >> 1);
}

void ExchangeVelocities(Grain& a, Grain& b)
{
    std::swap(a.velX, b.velX);
    std::swap(a.velY, b.velY);
}

// grain has just entered cell, which is not empty. Returns true when the hit
// killed the grain.
bool ResolveHit(Grain& grain, int32_t cell, Move move)
{
    if ((playfield[cell] & CELL_GRAIN_BIT) != 0) {
        Grain* other = cellGrain[cell];
        TOVI_ASSERT(other != nullptr);  // every grain code in the playfield records its grain
        ExchangeVelocities(grain, *other);
        if (move == Move::Down) {
            const int32_t nudge = 31 - (GameRandom() & 63);
            grain.velX = static_cast<int16_t>(grain.velX + nudge);
            other->velX = static_cast<int16_t>(other->velX - nudge);
        }
        return false;
    }
    if (move == Move::Sideways) {
        grain.velX = HalfReversed(grain.velX);
    } else {
        grain.velY = HalfReversed(grain.velY);
        if (move == Move::Down) {
            grain.velX = static_cast<int16_t>(grain.velX + 15 - (GameRandom() & 31));
        }
    }
    Erode(cell);
    return LoseBounce(grain);
}

// Steps the grain cell by cell while its fraction covers a whole cell in the
// direction of step. A blocked step resolves the hit, steps back and ends the
// move, leaving the fraction as it was after its cell was taken off.
void MoveAlong(Grain& grain, int16_t& fraction, int32_t step, Move move, bool& dead)
{
    const bool forward = step > 0;
    while (forward ? fraction >= CELL_FRACTION : fraction <= -CELL_FRACTION) {
        fraction = static_cast<int16_t>(forward ? fraction - CELL_FRACTION : fraction + CELL_FRACTION);
        const int32_t next = (grain.cell + step) & PLAYFIELD_INDEX_MASK;
        if (playfield[next] != CELL_EMPTY) {
            // The mark of a dead grain stays for the rest of its update.
            dead = ResolveHit(grain, next, move) || dead;
            return;
        }
        grain.cell = static_cast<int16_t>(next);
    }
}

}  // namespace

void ResetGrainPool()
{
    for (int32_t i = 0; i < GRAIN_POOL_SIZE; ++i) {
        grainPool[i].next = i + 1 < GRAIN_POOL_SIZE ? &grainPool[i + 1] : nullptr;
    }
    freeGrains = &grainPool[0];
    liveGrains = nullptr;
}

Grain* AllocGrain()
{
    Grain* grain = freeGrains;
    if (grain == nullptr) {
        return nullptr;
    }
    freeGrains = grain->next;
    grain->next = liveGrains;
    grain->prev = nullptr;
    if (liveGrains != nullptr) {
        liveGrains->prev = grain;
    }
    liveGrains = grain;
    return grain;
}

Grain* FreeGrain(Grain* grain)
{
    Grain* following = grain->next;
    if (following != nullptr) {
        following->prev = grain->prev;
    }
    if (grain->prev != nullptr) {
        grain->prev->next = following;
    } else {
        liveGrains = following;
    }
    grain->next = freeGrains;
    freeGrains = grain;
    return following;
}

void EmitGrain(int32_t cell, int32_t velX, int32_t velY)
{
    if (playfield[cell] != CELL_EMPTY || grainCount >= GRAIN_POOL_SIZE) {
        return;
    }
    Grain* grain = AllocGrain();
    grain->velX = static_cast<int16_t>(velX);
    grain->velY = static_cast<int16_t>(velY);
    grain->fracX = 0;
    grain->fracY = 0;
    grain->code = static_cast<uint8_t>(CELL_GRAIN + (GameRandom() & 1));
    grain->cell = static_cast<int16_t>(cell);
    playfield[cell] = grain->code;
    cellGrain[cell] = grain;
    ++grainCount;
}

void UpdateGrains()
{
    Grain* grain = liveGrains;
    while (grain != nullptr) {
        grain->velY = static_cast<int16_t>(grain->velY + GRAIN_GRAVITY);
        grain->fracX = static_cast<int16_t>(grain->fracX + grain->velX);
        grain->fracY = static_cast<int16_t>(grain->fracY + grain->velY);

        // Lift the grain out of the playfield while it moves.
        playfield[grain->cell] = CELL_EMPTY;
        cellGrain[grain->cell] = nullptr;
        bool dead = false;

        if (grain->fracY >= CELL_FRACTION) {
            MoveAlong(*grain, grain->fracY, PLAYFIELD_WIDTH, Move::Down, dead);
        } else {
            MoveAlong(*grain, grain->fracY, -PLAYFIELD_WIDTH, Move::Up, dead);
        }
        if (grain->fracX >= CELL_FRACTION) {
            MoveAlong(*grain, grain->fracX, 1, Move::Sideways, dead);
        } else {
            MoveAlong(*grain, grain->fracX, -1, Move::Sideways, dead);
        }

        playfield[grain->cell] = grain->code;
        if (dead) {
            --grainCount;
            cellGrain[grain->cell] = nullptr;
            grain = FreeGrain(grain);
        } else {
            cellGrain[grain->cell] = grain;
            grain = grain->next;
        }
    }
}

void RemoveGrainAt(int32_t cell)
{
    Grain* grain = cellGrain[cell];
    TOVI_ASSERT(grain != nullptr);
    FreeGrain(grain);
    cellGrain[cell] = nullptr;
    --grainCount;
}
