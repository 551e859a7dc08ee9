// Replays of the real game: event timing, the clock, quitting, checking, and
// repeatable sessions within one process.
#include "tools/drelk-replay/run_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/game_state.h"
#include "tools/drelk-replay/random_input.h"
#include "tools/drelk-replay/tests/replay_test_support.h"
#include "tools/drelk-replay/trace_compare.h"

namespace {

using replay_test::TraceOf;

// Drives the game without a window and checks its global state, the clock, the platform's counters
// and the trace text. Some tests step a ReplaySession frame by frame; others leave the loop to
// RunReplay, directly or through TraceOf, which builds a new session per call. Script turns inline
// text into events with the parser for input scripts.
std::vector<ScriptEvent> Script(const char* text)
{
    std::vector<ScriptEvent> events;
    ScriptError error;
    EXPECT_TRUE(ParseInputScript(text, events, error)) << error.message;
    return events;
}

TEST(ReplaySession, AppliesAFramesEventsBeforeItRuns)
{
    // Escape released before frame 1: that frame's poll starts a game, the next
    // frame's step initialises it.
    std::vector<ScriptEvent> script = Script("0 down escape\n1 up escape\n");
    ScriptEventSource source(script);
    ReplaySession session;
    std::vector<ScriptEvent> events;
    const int32_t expectedModes[] = {MODE_TITLE, MODE_PLAY_INIT, MODE_PLAY};
    for (int32_t frame = 0; frame < 3; ++frame) {
        events.clear();
        source.EventsForFrame(frame, events);
        session.RunFrame(events);
        EXPECT_EQ(gameMode, expectedModes[frame]) << "after frame " << frame;
    }
}

TEST(ReplaySession, MovesTheClockOnOneFramePeriodAndNeverWaits)
{
    ReplaySession session;
    for (int32_t frame = 1; frame <= 100; ++frame) {
        session.RunFrame({});
        // The exact value shows that the clock follows the frames run, not real time: 33333 after
        // the first and 3333300 after the hundredth.
        EXPECT_EQ(GetTimeMicros(), frame * 33333);
    }
    EXPECT_EQ(HeadlessSleepCount(), 0);
    EXPECT_EQ(HeadlessPresentCount(), 100);
}

TEST(RunReplay, QuitEndsTheReplayAfterTheFrameThatAskedAndTracesIt)
{
    std::vector<ScriptEvent> script = Script("5 down 4\n6 up 4\n");
    ScriptEventSource source(script);
    ReplayOutcome outcome;
    std::string trace = TraceOf(source, 100, &outcome);
    EXPECT_TRUE(outcome.quit);
    // The release in frame 6 asks to quit, not the press in frame 5. Frames 0 to 6 make seven, far
    // short of the limit of 100.
    EXPECT_EQ(outcome.framesRun, 7);
    ASSERT_EQ(std::count(trace.begin(), trace.end(), '\n'), 7);
    // Searching from the second-last character skips the newline that ends the trace and finds the
    // one before the last line. The assertion above ensures that the text is long enough for the
    // subtraction.
    size_t lastLine = trace.rfind('\n', trace.size() - 2) + 1;
    EXPECT_EQ(trace.compare(lastLine, 8, "frame=6 "), 0) << trace.substr(lastLine);
}

TEST(RunReplay, SessionsInOneProcessReplayTheSameGame)
{
    RandomInput first(99);
    // A second generator with the same seed gives the second run the same events from frame 0.
    // That run starts after 1000 frames of the first have changed the game's globals, so the
    // traces agree only if a new session starts the game over.
    RandomInput second(99);
    std::string a = TraceOf(first, 1000);
    std::string b = TraceOf(second, 1000);
    EXPECT_EQ(FirstTraceDifference(a, b), "");
}

TEST(RunReplay, CheckStopsAtTheFirstBrokenInvariant)
{
    // An event source that damages the pool before frame 50 runs.
    class Saboteur final : public EventSource {
    public:
        void EventsForFrame(int32_t frame, std::vector<ScriptEvent>&) override
        {
            if (frame == 50) {
                // Raises the count alone, without adding a grain, so the count no longer fits the
                // pool.
                ++grainCount;
            }
        }
    } saboteur;
    ReplaySession session;
    ReplayOutcome outcome = RunReplay(session, saboteur, 100, nullptr, true);
    // The damaged frame still runs and is counted: frames 0 to 50 make 51.
    EXPECT_EQ(outcome.framesRun, 51);
    EXPECT_NE(outcome.violation.find("grainCount is"), std::string::npos) << outcome.violation;
}

}  // namespace
