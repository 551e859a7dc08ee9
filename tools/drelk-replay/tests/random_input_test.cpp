// The soak input generator: repeatable, well-formed, never the quit key.
#include "tools/drelk-replay/random_input.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/platform/input.h"
#include "engine/platform/key_map.h"

namespace {

// Runs the generator over long stretches and checks properties of the events instead of fixed
// values. Generate makes one RandomInput per call and asks it for frames in rising order from 0,
// handing it the same list each time, so a whole run ends up in one sequence. The tests compare
// such runs or walk through them event by event.
std::vector<ScriptEvent> Generate(uint64_t seed, int32_t frames)
{
    RandomInput input(seed);
    std::vector<ScriptEvent> events;
    for (int32_t frame = 0; frame < frames; ++frame) {
        input.EventsForFrame(frame, events);
    }
    return events;
}

TEST(RandomInput, TheSeedAloneDecidesTheEvents)
{
    EXPECT_EQ(Generate(7, 20000), Generate(7, 20000));
    EXPECT_NE(Generate(7, 20000), Generate(8, 20000));
}

TEST(RandomInput, PressesEveryKeyOnlyAfterReleasingIt)
{
    for (uint64_t seed : {0ull, 1ull, 0xdeadbeefull, ~0ull}) {
        std::map<uint32_t, bool> held;
        int32_t lastFrame = 0;
        for (const ScriptEvent& event : Generate(seed, 200000)) {
            ASSERT_GE(event.frame, lastFrame) << "seed " << seed;
            lastFrame = event.frame;
            // A key not seen yet reads as false, that is, released. A first event that is a
            // release compares false with false and fails, and so does a second press in a row.
            ASSERT_NE(held[event.virtualKey], event.down)
                << "seed " << seed << " frame " << event.frame << " key " << event.virtualKey;
            held[event.virtualKey] = event.down;
        }
    }
}

TEST(RandomInput, PlaysEveryControlButNeverQuits)
{
    // Comparing slots instead of key codes also catches a second key for the same slot, such as
    // the numeric pad's 4.
    const int32_t quitSlot = KEY_0 + 4;
    std::set<int32_t> slotsPressed;
    for (const ScriptEvent& event : Generate(12345, 200000)) {
        int32_t slot = KeyToSlot(event.virtualKey);
        ASSERT_NE(slot, quitSlot) << "frame " << event.frame << " key " << event.virtualKey;
        if (event.down) {
            slotsPressed.insert(slot);
        }
    }
    for (int32_t slot : {int32_t(KEY_LEFT), int32_t(KEY_RIGHT), int32_t(KEY_UP), int32_t(KEY_DOWN),
                         int32_t(KEY_SPACE), int32_t(KEY_ESCAPE), int32_t(KEY_STAR),
                         int32_t(KEY_MINUS), int32_t(KEY_OTHER), KEY_0 + 1, KEY_0 + 2}) {
        EXPECT_TRUE(slotsPressed.count(slot)) << "slot " << slot << " never pressed";
    }
}

}  // namespace
