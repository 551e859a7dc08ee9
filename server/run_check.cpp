// What the server checks of a submitted run before it ranks it.
#include "server/run_check.h"

#include <algorithm>

#include "capture/run_code.h"
#include "capture/run_source.h"
#include "replay/run_playback.h"

RunCheck RefusedRun(RunRefusal refusal, std::string why)
{
    RunCheck check;
    check.refusal = refusal;
    check.why = std::move(why);
    return check;
}

RunCheck CheckRun(std::string_view runText, int32_t maxFrames)
{
    RecordedRun run;
    if (LooksLikeRunCode(runText)) {
        std::string why;
        if (!DecodeRunCode(runText, run, why)) {
            return RefusedRun(RunRefusal::Malformed, why);
        }
    }
    ScriptError error;
    if (!LooksLikeRunCode(runText) && !ParseRun(runText, run, error)) {
        return RefusedRun(RunRefusal::Malformed,
                      "the run's line " + std::to_string(error.line) + ": " + error.message);
    }
    // A game the header names may end after the run's last key (the title
    // comes back a frame after the key that leaves game over): the replay
    // goes on through its end frame.
    int64_t frames = FramesThroughLastEvent(run);
    if (run.header.hasGame) {
        frames = std::max<int64_t>(frames, static_cast<int64_t>(run.header.game.endFrame) + 1);
    }
    if (frames > maxFrames) {
        return RefusedRun(RunRefusal::TooLong, "the run lasts " + std::to_string(frames) +
                                               " frames; the server replays at most " +
                                               std::to_string(maxFrames));
    }
    RunPlayback playback = PlayRun(run, static_cast<int32_t>(frames));
    if (playback.games.empty()) {
        return RefusedRun(RunRefusal::NoFinishedGame, "no game ends in the run");
    }
    if (run.header.hasGame &&
        std::none_of(playback.games.begin(), playback.games.end(),
                     [&](const GameResult& played) { return played.game == run.header.game; })) {
        return RefusedRun(RunRefusal::FalseHeader, "the game the run's header names is not the one it plays");
    }
    RunCheck check;
    check.game = playback.games.back().game;
    return check;
}
