// The climbing pilot: a path up the cave's open cells, and the keys that follow it.
#include "tools/drelk-replay/climb_input.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/platform/key_map.h"
#include "game/game_state.h"
#include "game/sine_table.h"
#include "tools/drelk-replay/split_mix.h"

namespace {

constexpr uint32_t THRUST_KEYS[] = {VK_CODE_0 + 1, VK_CODE_0 + 2, VK_CODE_NUMPAD0 + 1, VK_CODE_NUMPAD0 + 2};

// The planned part of the cave, in view rows: the rows above the view that the
// cave has already made (rock, with holes up to 47 rows above the top), down
// to the row above the floor.
constexpr int32_t PLAN_TOP = -48;
constexpr int32_t PLAN_BOTTOM = CAVE_VIEW_ROWS - 2;
constexpr int32_t PLAN_ROWS = PLAN_BOTTOM - PLAN_TOP + 1;
constexpr int32_t PLAN_CELLS = PLAN_ROWS * PLAYFIELD_WIDTH;

constexpr int32_t EXHAUST_DOWN = 768;
constexpr int32_t EXHAUST_UP = 256;
constexpr int32_t TURN_STEP = 16;
constexpr int32_t THRUST = 32;  // what a frame of thrust adds to the speed
constexpr int32_t GRAVITY = 8;

// Flight: the exhaust stays within the cone around straight down; speeds are
// in 1/4096 cell per frame (400 is three cells a second).
constexpr int32_t STEER_CONE = 160;
constexpr int32_t CLIMB_SPEED = 400;
constexpr int32_t LOOKAHEAD = 16;     // frames of coasting that must not meet rock
constexpr int32_t REPLAN_FRAMES = 4;
constexpr int32_t SIGHT = 14;         // cells: how far ahead the pilot steers

// Blasting the rock overhead pushes the ship down: it stops low in the view
// or falling fast, and flies a while before the next blast.
constexpr int32_t DIG_FRAMES = 90;
constexpr int32_t DIG_LOWEST_ROW = 56;
constexpr int32_t DIG_FALL_SPEED = 150;     // no thrust while falling faster
constexpr int32_t DIG_ABANDON_SPEED = 300;  // turn back down when falling faster
constexpr int32_t RECOVER_FRAMES = 60;

}  // namespace

// The pilot's scratch arrays over the planned cells.
struct ClimbPlan {
    std::array<bool, PLAN_CELLS> room;
    std::array<int32_t, PLAN_CELLS> cameFrom;  // the cell a path came from, -1 where none reached
    std::vector<int32_t> queue;
};

namespace {

int32_t PlanIndex(int32_t row, int32_t column)
{
    return (row - PLAN_TOP) * PLAYFIELD_WIDTH + column;
}

// Open for the ship: empty or a grain (grains never harm it).
bool IsOpen(int32_t row, int32_t column)
{
    if (row < PLAN_TOP || row > PLAN_BOTTOM || column < CAVE_LEFT_COLUMN || column > CAVE_RIGHT_COLUMN) {
        return false;
    }
    const uint8_t code = playfield[((topRow + row) & PLAYFIELD_ROW_MASK) * PLAYFIELD_WIDTH + column];
    return code == CELL_EMPTY || (code & CELL_GRAIN_BIT) != 0;
}

// Marks the cells that are open with their eight neighbours: room for a ship
// that does not fly exactly along the path. Three open cells side by side
// first, then three such rows one above the other.
void FindRoom(ClimbPlan& plan)
{
    std::array<bool, PLAN_CELLS>& across = plan.room;
    across.fill(false);
    for (int32_t row = PLAN_TOP; row <= PLAN_BOTTOM; ++row) {
        bool left = false;
        bool here = false;
        for (int32_t column = CAVE_LEFT_COLUMN; column <= CAVE_RIGHT_COLUMN + 1; ++column) {
            const bool right = IsOpen(row, column);
            across[PlanIndex(row, column - 1)] = left && here && right;
            left = here;
            here = right;
        }
    }
    for (int32_t column = 0; column < PLAYFIELD_WIDTH; ++column) {
        bool above = false;
        bool here = across[PlanIndex(PLAN_TOP, column)];
        for (int32_t row = PLAN_TOP; row < PLAN_BOTTOM; ++row) {
            const bool below = across[PlanIndex(row + 1, column)];
            across[PlanIndex(row, column)] = above && here && below;
            above = here;
            here = below;
        }
        across[PlanIndex(PLAN_BOTTOM, column)] = false;
    }
}

// True when the straight line between the two cells crosses roomy cells only.
bool InSight(const std::array<bool, PLAN_CELLS>& room, int32_t fromRow, int32_t fromColumn, int32_t toRow,
             int32_t toColumn)
{
    const int32_t steps = 4 * std::max(std::abs(toRow - fromRow), std::abs(toColumn - fromColumn));
    for (int32_t i = 1; i <= steps; ++i) {
        // Cell centres, in quarter cells, rounded to the cell they fall in.
        const int32_t row = (4 * fromRow + 2 + (4 * (toRow - fromRow) * i) / steps) >> 2;
        const int32_t column = (4 * fromColumn + 2 + (4 * (toColumn - fromColumn) * i) / steps) >> 2;
        if (!room[PlanIndex(row, column)] && (row != fromRow || column != fromColumn)) {
            return false;
        }
    }
    return true;
}

// The cell to steer for: along the shortest path through roomy cells to the
// highest one reachable, the farthest cell in sight. Sets climbs to whether
// that highest cell lies above the ship.
void ChooseWaypoint(ClimbPlan& plan, int32_t shipRow, int32_t shipColumn, int32_t& row, int32_t& column,
                    bool& climbs)
{
    FindRoom(plan);
    const std::array<bool, PLAN_CELLS>& room = plan.room;
    std::array<int32_t, PLAN_CELLS>& cameFrom = plan.cameFrom;
    std::vector<int32_t>& queue = plan.queue;
    cameFrom.fill(-1);
    queue.clear();
    const int32_t start = PlanIndex(shipRow, shipColumn);
    queue.push_back(start);
    cameFrom[start] = start;
    int32_t best = start;
    for (size_t next = 0; next < queue.size(); ++next) {
        const int32_t cell = queue[next];
        const int32_t cellRow = cell / PLAYFIELD_WIDTH;
        const int32_t bestRow = best / PLAYFIELD_WIDTH;
        if (cellRow < bestRow) {
            best = cell;
        }
        for (int32_t step : {-PLAYFIELD_WIDTH, -1, 1, PLAYFIELD_WIDTH}) {
            const int32_t neighbour = cell + step;
            if (neighbour >= 0 && neighbour < PLAN_CELLS && room[neighbour] && cameFrom[neighbour] < 0) {
                cameFrom[neighbour] = cell;
                queue.push_back(neighbour);
            }
        }
    }
    climbs = best / PLAYFIELD_WIDTH + PLAN_TOP < shipRow - 2;
    row = shipRow;
    column = shipColumn;
    for (int32_t cell = best; cell != start; cell = cameFrom[cell]) {
        const int32_t cellRow = cell / PLAYFIELD_WIDTH + PLAN_TOP;
        const int32_t cellColumn = cell % PLAYFIELD_WIDTH;
        const bool near = std::abs(cellRow - shipRow) <= SIGHT && std::abs(cellColumn - shipColumn) <= SIGHT;
        if (near && InSight(room, shipRow, shipColumn, cellRow, cellColumn)) {
            row = cellRow;
            column = cellColumn;
            return;
        }
    }
}

// The ship after the step that the keys held now make: the game reads the
// keys at the end of a frame for the next one, so they are already decided.
ClimbShip NextShip(bool left, bool right, bool thrust)
{
    ClimbShip ship{shipX, shipY, shipVX, shipVY, shipAngle};
    if (right) {
        ship.angle = (ship.angle - TURN_STEP) & ANGLE_MASK;
    } else if (left) {
        ship.angle = (ship.angle + TURN_STEP) & ANGLE_MASK;
    }
    if (thrust) {
        ship.vx -= CosineOf(ship.angle) >> 7;
        ship.vy += SineOf(ship.angle) >> 7;
    }
    ship.vy += GRAVITY;
    ship.x += ship.vx >> 4;
    ship.y += ship.vy >> 4;
    return ship;
}

// True when the ship, coasting with gravity alone, meets no rock for the
// given number of frames.
bool CoastsClear(const ClimbShip& ship, int32_t frames)
{
    int32_t x = ship.x;
    int32_t y = ship.y;
    int32_t vy = ship.vy;
    for (int32_t i = 0; i < frames; ++i) {
        vy += GRAVITY;
        x += ship.vx >> 4;
        y += vy >> 4;
        if (!IsOpen(y >> 8, x >> 8)) {
            return false;
        }
    }
    return true;
}

// Open cells from the ship's row on, going by (dr, dc), in its column and the
// ones beside it (across the path when going up, above and below it when going
// sideways), up to limit.
int32_t OpenRun(const ClimbShip& ship, int32_t dr, int32_t dc, int32_t limit)
{
    const int32_t row = ship.y >> 8;
    const int32_t column = ship.x >> 8;
    for (int32_t run = 0; run < limit; ++run) {
        for (int32_t side = -1; side <= 1; ++side) {
            const int32_t r = row + dr * (run + 1) + (dr == 0 ? side : 0);
            const int32_t c = column + dc * (run + 1) + (dc == 0 ? side : 0);
            if (!IsOpen(r, c)) {
                return run;
            }
        }
    }
    return limit;
}

// The speed from which gravity alone (up) or half a thrust (across) stops
// the ship within the open run ahead of it, less half a cell of margin.
constexpr std::array<int32_t, 5> SAFE_CLIMB_SPEED = {0, 120, 250, 330, 400};
constexpr std::array<int32_t, 4> SAFE_CROSS_SPEED = {0, 60, 120, 200};

// The difference between two angles, from -512 to 511.
int32_t AngleDifference(int32_t to, int32_t from)
{
    return ((to - from + 512) & ANGLE_MASK) - 512;
}

// How much of the wanted change of speed (ax, ay) one frame of thrust with
// the exhaust at angle gives, times 4096.
int64_t Usefulness(int32_t angle, int32_t ax, int32_t ay)
{
    // Thrust pushes against the exhaust: (-cos, sin) on screen.
    return -int64_t{CosineOf(angle)} * ax + int64_t{SineOf(angle)} * ay;
}

}  // namespace

ClimbInput::ClimbInput(uint64_t seed) : plan(std::make_unique<ClimbPlan>()), state(seed)
{
    thrustKey = THRUST_KEYS[SplitMix64(state) % std::size(THRUST_KEYS)];
}

void ClimbInput::EventsForFrame(int32_t frame, std::vector<ScriptEvent>& events)
{
    const Wish wish = Fly();
    // Escape acts on its release: a tap is a press, then a release next frame.
    Hold(VK_CODE_ESCAPE, wish.start && !startHeld, frame, events);
    if (!thrustHeld && wish.thrust) {
        thrustKey = THRUST_KEYS[SplitMix64(state) % std::size(THRUST_KEYS)];
    }
    Hold(thrustKey, wish.thrust, frame, events);
    Hold(VK_CODE_LEFT, wish.left, frame, events);
    Hold(VK_CODE_RIGHT, wish.right, frame, events);
}

ClimbInput::~ClimbInput() = default;

ClimbInput::Wish ClimbInput::Fly()
{
    Wish wish;
    const bool waiting = gameMode == MODE_TITLE || (gameMode == MODE_PLAY && crashCode != 0);
    if (waiting) {
        // The game's random numbers run on in the title and on the game-over
        // screen, so the pause before escape makes each game's cave its own.
        if (restartDelay < 0) {
            restartDelay = static_cast<int32_t>(SplitMix64(state) % 90) + 10;
        }
        wish.start = restartDelay-- == 0;
        digFrames = 0;
        planAge = 0;
        return wish;
    }
    restartDelay = -1;
    if (gameMode != MODE_PLAY) {
        return wish;
    }

    const ClimbShip ship = NextShip(leftHeld, rightHeld, thrustHeld);
    const int32_t shipRow = std::clamp(ship.y >> 8, 0, PLAN_BOTTOM);
    const int32_t shipColumn = std::clamp(ship.x >> 8, CAVE_LEFT_COLUMN, CAVE_RIGHT_COLUMN);
    // The path is planned again every few frames only: it costs several times
    // what a frame of the game does, and a waypoint stays good for a while.
    if (planAge-- == 0) {
        int32_t row = 0;
        ChooseWaypoint(*plan, shipRow, shipColumn, row, waypointColumn, climbs);
        waypointRow = (topRow + row) & PLAYFIELD_ROW_MASK;
        planAge = REPLAN_FRAMES - 1;
    }
    const int32_t row = ((waypointRow - topRow - PLAN_TOP) & PLAYFIELD_ROW_MASK) + PLAN_TOP;
    const int32_t column = waypointColumn;
    if (recoverFrames > 0) {
        --recoverFrames;
    }
    if (climbs || ship.vy > DIG_ABANDON_SPEED || shipRow >= DIG_LOWEST_ROW) {
        if (digFrames > 0) {
            recoverFrames = RECOVER_FRAMES;
        }
        digFrames = 0;
    } else if (digFrames == 0 && recoverFrames == 0) {
        digFrames = DIG_FRAMES;
    }
    if (digFrames > 0) {
        if (--digFrames == 0) {
            recoverFrames = RECOVER_FRAMES;
        }
        return Dig(ship);
    }
    if (!CoastsClear(ship, LOOKAHEAD)) {
        // Heading for rock: stop where the ship is.
        return Steer(ship, ship.x, ship.y);
    }
    return Steer(ship, column * 256 + 128, row * 256 + 128);
}

ClimbInput::Wish ClimbInput::Steer(const ClimbShip& ship, int32_t targetX, int32_t targetY)
{
    // The speed that closes the distance in 16 frames, within the cruising
    // speeds, and the change of speed that reaches it in 4, gravity included.
    const int32_t up = SAFE_CLIMB_SPEED[OpenRun(ship, -1, 0, SAFE_CLIMB_SPEED.size() - 1)];
    const int32_t left = SAFE_CROSS_SPEED[OpenRun(ship, 0, -1, SAFE_CROSS_SPEED.size() - 1)];
    const int32_t right = SAFE_CROSS_SPEED[OpenRun(ship, 0, 1, SAFE_CROSS_SPEED.size() - 1)];
    const int32_t wantedVX = std::clamp(targetX - ship.x, -left, right);
    const int32_t wantedVY = std::clamp(targetY - ship.y, -up, CLIMB_SPEED);
    const int32_t ax = (wantedVX - ship.vx) / 4;
    const int32_t ay = (wantedVY - ship.vy) / 4 - GRAVITY;

    int32_t bestAngle = EXHAUST_DOWN;
    int64_t bestUse = Usefulness(bestAngle, ax, ay);
    for (int32_t angle = EXHAUST_DOWN - STEER_CONE; angle <= EXHAUST_DOWN + STEER_CONE; angle += TURN_STEP) {
        const int64_t use = Usefulness(angle, ax, ay);
        if (use > bestUse) {
            bestUse = use;
            bestAngle = angle;
        }
    }
    // Outside the cone (back from a blast) the best angle swings from side
    // to side of it as the speed changes: head for its middle instead.
    const bool inCone = std::abs(AngleDifference(EXHAUST_DOWN, ship.angle)) <= STEER_CONE;
    Wish wish = Turn(ship, inCone ? bestAngle : EXHAUST_DOWN);
    wish.thrust = Usefulness(ship.angle, ax, ay) >= int64_t{THRUST / 2} * 4096;
    return wish;
}

ClimbInput::Wish ClimbInput::Dig(const ClimbShip& ship)
{
    Wish wish = Turn(ship, EXHAUST_UP);
    wish.thrust = std::abs(AngleDifference(EXHAUST_UP, ship.angle)) <= 2 * TURN_STEP && ship.vy < DIG_FALL_SPEED;
    return wish;
}

ClimbInput::Wish ClimbInput::Turn(const ClimbShip& ship, int32_t angle)
{
    // Half a turn away either way is as good: left, as it is from the
    // next angle on.
    const int32_t turn = AngleDifference(angle, ship.angle);
    Wish wish;
    wish.left = turn >= TURN_STEP || turn == -ANGLE_STEPS / 2;
    wish.right = turn <= -TURN_STEP && turn != -ANGLE_STEPS / 2;
    return wish;
}

void ClimbInput::Hold(uint32_t key, bool wanted, int32_t frame, std::vector<ScriptEvent>& events)
{
    bool& held = key == VK_CODE_ESCAPE ? startHeld
                 : key == VK_CODE_LEFT ? leftHeld
                 : key == VK_CODE_RIGHT ? rightHeld
                                   : thrustHeld;
    if (held != wanted) {
        events.push_back({frame, wanted, key});
        held = wanted;
    }
}
