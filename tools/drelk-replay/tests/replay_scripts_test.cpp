// The committed scripts: ten minutes of play that really crash and restart.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "capture/input_script.h"
#include "tools/drelk-replay/run_replay.h"

namespace {

// Replays a long script through the real game and counts what happens in it, so a change that
// leaves the script without crashes or restarts is noticed. Each frame's events go from the
// ScriptEventSource to the session, and the counters then compare the game's global state with its
// values after the previous frame. The bounds at the end are minimums, not exact counts.
const std::string SCRIPTS = std::string(REPLAY_TEST_DATA) + "/scripts/";

std::vector<ScriptEvent> LoadScript(const std::string& path)
{
    std::vector<ScriptEvent> script;
    std::string error;
    EXPECT_TRUE(LoadInputScript(path, script, error)) << error;
    return script;
}

TEST(PlayScript, TenMinutesOfPlayCrashAndRestartSeveralTimes)
{
    std::vector<ScriptEvent> script = LoadScript(SCRIPTS + "play_10min.txt");
    ScriptEventSource source(script);
    ReplaySession session;
    std::vector<ScriptEvent> events;
    int32_t gamesStarted = 0;
    int32_t crashes = 0;
    int32_t thrustFrames = 0;
    int32_t turns = 0;
    int32_t bestHeight = -58;
    int32_t previousMode = gameMode;
    int32_t previousCrash = crashCode;
    int32_t previousAngle = shipAngle;
    // 18000 frames of 33333 microseconds make 599.994 seconds, the ten minutes.
    for (int32_t frame = 0; frame < 18000; ++frame) {
        events.clear();
        source.EventsForFrame(frame, events);
        session.RunFrame(events);
        ASSERT_FALSE(session.QuitRequested()) << "frame " << frame;
        bool flying = gameMode == MODE_PLAY && crashCode == 0;
        // Coming back from a pause also enters play, but is not a new game.
        gamesStarted += previousMode != MODE_PLAY && gameMode == MODE_PLAY && previousMode != MODE_PAUSED;
        // Counts only the change from zero, so a crash that lasts many frames adds one.
        crashes += gameMode == MODE_PLAY && previousCrash == 0 && crashCode != 0;
        thrustFrames += flying && (controls & CTL_THRUST) != 0;
        turns += flying && shipAngle != previousAngle;
        if (gameMode == MODE_PLAY && climbHeight > bestHeight) {
            bestHeight = climbHeight;
        }
        previousMode = gameMode;
        previousCrash = crashCode;
        previousAngle = shipAngle;
    }
    EXPECT_GE(gamesStarted, 5);
    EXPECT_GE(crashes, 5);
    EXPECT_GE(thrustFrames, 3000);
    EXPECT_GE(turns, 300);
    EXPECT_GT(bestHeight, 0);
}

}  // namespace
