// The live program's games, kept as they end.
#include "app/keep/game_keeper.h"

#include <algorithm>
#include <ctime>

#include "engine/platform/key_map.h"
#include "game/game_state.h"

namespace {

constexpr uint32_t VK_CODE_QUIT = VK_CODE_0 + 4;  // the game quits on the release of 4

}  // namespace

std::string UtcDateNow()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* utc = std::gmtime(&now);
    char text[32] = "1970-01-01T00:00:00Z";
    if (utc) {
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", utc);
    }
    return text;
}

void GameKeeper::KeyReached(uint32_t virtualKey, bool down)
{
    recorder.KeyReached(virtualKey, down);
}

void GameKeeper::FrameRan(bool quitAsked)
{
    if (finished || quitByKey) {
        return;
    }
    recorder.FrameRan();
    const int32_t frame = recorder.FramesRun() - 1;
    const bool wasInFlight = watch.GameInFlight();
    watch.FrameRan(frame);
    if (!wasInFlight && watch.GameInFlight()) {
        gameStart = frame;
    }
    // A game ends in a frame of its own; at most one per frame.
    if (watch.Games().size() > gamesKept) {
        gamesKept = watch.Games().size();
        keep(RunSoFar(watch.Games().back().game));
    }
    if (quitAsked) {
        quitByKey = true;
        recorder.Close();
    }
}

void GameKeeper::Finish()
{
    if (finished) {
        return;
    }
    finished = true;
    const bool gameOverShows = watch.GameInFlight() && gameMode == MODE_PLAY && crashCode != 0;
    if (!gameOverShows) {
        return;
    }
    const int32_t last = recorder.FramesRun() - 1;
    RecordedRun run = RunSoFar({gameStart, last + 3, score, climbHeight});
    if (quitByKey) {
        std::erase_if(run.events, [&](const ScriptEvent& event) {
            return event.frame == last && !event.down && event.virtualKey == VK_CODE_QUIT;
        });
    }
    // Escape acts on its release: the poll of frame last + 2 sees it, and the
    // step of frame last + 3 leaves game over for the title.
    run.events.push_back({last + 1, true, VK_CODE_ESCAPE});
    run.events.push_back({last + 2, false, VK_CODE_ESCAPE});
    keep(run);
}

RecordedRun GameKeeper::RunSoFar(const RunGame& game) const
{
    RecordedRun run;
    ScriptError error;
    // The recorder writes only lines that parse.
    ParseRun(recorder.ScriptText("kept"), run, error);
    run.header.present = true;
    run.header.program = start.program;
    run.header.date = UtcDateNow();
    run.header.player = start.player;
    run.header.hasStartBest = true;
    run.header.startBestScore = start.startBestScore;
    run.header.startBestHeight = start.startBestHeight;
    run.header.hasGame = true;
    run.header.game = game;
    return run;
}

void GameKeeper::Restart(int32_t startBestScore, int32_t startBestHeight)
{
    start.startBestScore = startBestScore;
    start.startBestHeight = startBestHeight;
    recorder = KeyRecorder();
    watch = GameWatch();
    gamesKept = 0;
    gameStart = 0;
    quitByKey = false;
    finished = false;
}
