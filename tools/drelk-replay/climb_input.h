// Generated key events that climb: a pilot that reads the game and flies up
// the cave, so that soak runs reach the deep cave that random input never sees.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/drelk-replay/event_source.h"

struct ClimbPlan;

// The ship as the pilot foresees it: position, speed and exhaust angle.
struct ClimbShip {
    int32_t x;
    int32_t y;
    int32_t vx;
    int32_t vy;
    int32_t angle;
};

// Each frame the pilot looks at the game as the last frame left it (mode, ship,
// cave) and holds the keys a careful player would. The game reads keys at the
// end of a frame for the next, so the pilot steers the ship it foresees after
// the keys already held have acted.
// - in the title and on the game-over screen it taps escape after a pause;
// - in flight it finds the highest cell of the cave it can reach through open
//   cells with room around them, steers for the farthest cell of that path it
//   can see in a straight line, and holds the turn and thrust keys that bring
//   the ship's speed towards that cell, slowly;
// - where no open path leads up it turns the exhaust upwards and blasts the
//   rock overhead away, then turns back and climbs;
// - where coasting would meet rock it brakes instead.
// The seed picks the thrust keys and the pauses before restarts, so seeds
// differ while every one climbs. The quit key is never pressed. The events
// follow the game, so they are the same for the same seed on every build that
// plays the game the same.
class ClimbInput final : public EventSource {
public:
    explicit ClimbInput(uint64_t seed);
    ~ClimbInput() override;
    void EventsForFrame(int32_t frame, std::vector<ScriptEvent>& events) override;

private:
    struct Wish {
        bool thrust = false;
        bool left = false;
        bool right = false;
        bool start = false;
    };

    // The keys for the next frame, from the game's mode and the ship.
    Wish Fly();
    // The turn towards the exhaust angle that brings the ship's speed towards
    // the point (in the ship's units), and whether thrust helps now.
    Wish Steer(const ClimbShip& ship, int32_t targetX, int32_t targetY);
    // Exhaust up and thrust: the grains blast the rock overhead.
    Wish Dig(const ClimbShip& ship);
    // The turn key that brings the exhaust towards angle.
    Wish Turn(const ClimbShip& ship, int32_t angle);
    // Presses or releases key so that it is held exactly when wanted.
    void Hold(uint32_t key, bool wanted, int32_t frame, std::vector<ScriptEvent>& events);

    std::unique_ptr<ClimbPlan> plan;
    uint64_t state;
    uint32_t thrustKey;
    int32_t restartDelay = -1;  // frames still to wait before escape; -1 when not waiting
    int32_t planAge = 0;        // frames until the path is planned again
    int32_t waypointRow = 0;    // the cell steered for: playfield row and column
    int32_t waypointColumn = 0;
    bool climbs = false;        // whether the planned path leads up
    int32_t digFrames = 0;      // frames left of a blast at the rock overhead
    int32_t recoverFrames = 0;  // frames left before another blast may begin
    bool startHeld = false;
    bool thrustHeld = false;
    bool leftHeld = false;
    bool rightHeld = false;
};
