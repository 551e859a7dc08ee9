// Generated key events for soak runs: a seeded, repeatable imitation of a player.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/drelk-replay/event_source.h"

// Five independent "hands", each owning its own keys so that no key is pressed
// twice without a release in between:
// - thrust: 1, 2 or their numeric-pad twins (sometimes 1 and 2 together), held
//   2 to 45 frames, 1 to 60 frames apart;
// - turn: left, right or both, held 1 to 30 frames, 1 to 40 frames apart;
// - start: an escape tap every 20 to 400 frames (starts a game from the title,
//   leaves the game-over screen, is ignored in flight);
// - star: every 200 to 2000 frames either a pause of about 5 to 150 frames
//   or (one time in four) the star and minus abort combination;
// - noise: every 20 to 400 frames a key the game does not use (cursor up and
//   down, space, return, letters, the other digits).
// The quit key (4 and numeric-pad 4) is never pressed, so a soak runs its full
// length. The events depend on the seed alone, not on the game, so a seed and a
// frame number are enough to reproduce a run.
class RandomInput final : public EventSource {
public:
    explicit RandomInput(uint64_t seed);
    void EventsForFrame(int32_t frame, std::vector<ScriptEvent>& events) override;

private:
    enum Hand { HAND_THRUST, HAND_TURN, HAND_START, HAND_STAR, HAND_NOISE, HAND_COUNT };

    // Plans the hand's next burst of events, starting after a pause from frame.
    void PlanBurst(Hand hand, int32_t frame);
    // Adds a press of key from frame start, released after hold frames.
    void PlanPress(Hand hand, uint32_t key, int32_t start, int32_t hold);
    uint64_t NextRandom();
    // A whole number from low to high, both included.
    int32_t Between(int32_t low, int32_t high);

    uint64_t state;
    // Each hand's planned events, in frame order.
    std::array<std::vector<ScriptEvent>, HAND_COUNT> planned;
};
