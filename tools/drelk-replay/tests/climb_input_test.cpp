// The climbing pilot: it starts games, flies them up the cave with keys a
// player could press, and never quits.
#include "tools/drelk-replay/climb_input.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/platform/input.h"
#include "engine/platform/key_map.h"
#include "tools/drelk-replay/run_replay.h"

namespace {

// Passes a source's events on and keeps a copy.
class Recorder final : public EventSource {
public:
    explicit Recorder(EventSource& source) : source(source) {}
    void EventsForFrame(int32_t frame, std::vector<ScriptEvent>& events) override
    {
        const size_t before = events.size();
        source.EventsForFrame(frame, events);
        recorded.insert(recorded.end(), events.begin() + static_cast<ptrdiff_t>(before), events.end());
    }

    std::vector<ScriptEvent> recorded;

private:
    EventSource& source;
};

TEST(ClimbInput, ClimbsWithKeysPressedOnlyAfterTheirReleaseAndNeverQuits)
{
    ClimbInput pilot(20261216);
    Recorder recorder(pilot);
    ReplaySession session;
    const ReplayOutcome outcome = RunReplay(session, recorder, 3000, nullptr, true);
    EXPECT_EQ(outcome.violation, "");
    EXPECT_FALSE(outcome.quit);
    // Random input climbs 55 rows in 200,000 frames; the pilot climbs more
    // in 3,000 (this seed's first game crashes at 80; the soak shows 300).
    EXPECT_GT(outcome.highestClimb, 55);

    std::map<uint32_t, bool> held;
    std::map<int32_t, int32_t> presses;
    int32_t lastFrame = 0;
    for (const ScriptEvent& event : recorder.recorded) {
        ASSERT_GE(event.frame, lastFrame);
        lastFrame = event.frame;
        ASSERT_NE(held[event.virtualKey], event.down) << "frame " << event.frame << " key " << event.virtualKey;
        held[event.virtualKey] = event.down;
        ASSERT_NE(KeyToSlot(event.virtualKey), KEY_4) << "frame " << event.frame;
        presses[KeyToSlot(event.virtualKey)] += event.down;
    }
    for (int32_t slot : {int32_t(KEY_ESCAPE), int32_t(KEY_LEFT), int32_t(KEY_RIGHT)}) {
        EXPECT_GT(presses[slot], 0) << "slot " << slot;
    }
    EXPECT_GT(presses[KEY_1] + presses[KEY_2], 0) << "no thrust";
}

}  // namespace
