// Playing a run for its results.
#include "replay/run_playback.h"

#include <algorithm>

#include "replay/replay_session.h"

namespace {

// Replays a recorded run through a ReplaySession while a GameWatch collects the games that end.
// VerifyRun sets the header's claimed game against those results. This helper words both sides of
// a mismatch, so they read alike.
std::string Describe(const RunGame& game)
{
    return "frames " + std::to_string(game.startFrame) + " to " + std::to_string(game.endFrame) + ", score " +
           std::to_string(game.score) + ", height " + std::to_string(game.height);
}

}  // namespace

// Events must be in ascending frame order: one whose frame has passed never matches and holds back
// those after it. With events at frames 3, 3 and 7, frame 3 gets two and frames 4 to 6 get an
// empty list.
RunPlayback PlayRun(const RecordedRun& run, int32_t frames)
{
    RunPlayback playback;
    ReplaySession session(run.header.hasStartBest ? run.header.startBestScore : 0,
                          run.header.hasStartBest ? run.header.startBestHeight : 0);
    GameWatch watch;
    std::vector<ScriptEvent> events;
    size_t next = 0;
    for (int32_t frame = 0; frame < frames; ++frame) {
        events.clear();
        while (next < run.events.size() && run.events[next].frame == frame) {
            events.push_back(run.events[next++]);
        }
        session.StepWithoutPicture(events);
        watch.FrameRan(frame);
        playback.framesRun = frame + 1;
        if (session.QuitRequested()) {
            playback.quit = true;
            break;
        }
    }
    playback.games = watch.Games();
    return playback;
}

int32_t FramesThroughLastEvent(const RecordedRun& run)
{
    if (run.events.empty()) {
        return 0;
    }
    // Widened first, since adding 1 to a last frame of INT32_MAX would overflow; that case is
    // capped, while frame 41 gives 42.
    const int64_t frames = static_cast<int64_t>(run.events.back().frame) + 1;
    return static_cast<int32_t>(std::min<int64_t>(frames, INT32_MAX));
}

bool VerifyRun(const RecordedRun& run, int32_t maxFrames, std::string& why)
{
    if (!run.header.hasGame) {
        why = "the run names no game";
        return false;
    }
    const RunGame& claimed = run.header.game;
    // With maxFrames 1000, end frame 999 passes and 1000 is refused. Passing also keeps endFrame +
    // 1 below from overflowing.
    if (claimed.endFrame >= maxFrames) {
        why = "the game ends after frame " + std::to_string(maxFrames - 1) + ", the longest run verified";
        return false;
    }
    const RunPlayback playback = PlayRun(run, claimed.endFrame + 1);
    for (const GameResult& result : playback.games) {
        if (result.game == claimed) {
            return true;
        }
        // A game with the claimed start but another outcome gets the more telling message, naming
        // both.
        if (result.game.startFrame == claimed.startFrame) {
            why = "the replay's game is " + Describe(result.game) + ", not " + Describe(claimed);
            return false;
        }
    }
    why = "the replay has no game of " + Describe(claimed);
    return false;
}
