// The hall of fame's proof: a full table of ten ten-minute runs verified by
// replaying them without pictures (VerifyRun), beside the same runs replayed
// with every frame's picture, as the replay tool shows them.
#include <benchmark/benchmark.h>

#include <string>

#include "capture/run.h"
#include "replay/proving_frames.h"
#include "replay/replay_session.h"
#include "replay/run_playback.h"

namespace {

constexpr int32_t TABLE_SIZE = 10;
constexpr int32_t TEN_MINUTES = 18000;

// The ten-minute play script kept for its last game: the run through that
// game's end, with the header that names it.
bool KeptTenMinuteRun(RecordedRun& run, std::string& error)
{
    if (!LoadRun(std::string(REPLAY_SCRIPTS) + "/play_10min.txt", run, error)) {
        return false;
    }
    const RunPlayback playback = PlayRun(run, TEN_MINUTES);
    if (playback.games.empty()) {
        error = "the script plays no game";
        return false;
    }
    run.header.present = true;
    run.header.hasStartBest = true;
    run.header.hasGame = true;
    run.header.game = playback.games.back().game;
    std::erase_if(run.events, [&](const ScriptEvent& event) { return event.frame > run.header.game.endFrame; });
    return true;
}

// The kept run, or false once the benchmark is skipped for want of it.
bool KeptRunOrSkip(benchmark::State& state, RecordedRun& run)
{
    std::string error;
    if (!KeptTenMinuteRun(run, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void BM_VerifyTable_10x10Min(benchmark::State& state)
{
    RecordedRun run;
    if (!KeptRunOrSkip(state, run)) {
        return;
    }
    for (auto _ : state) {
        for (int32_t entry = 0; entry < TABLE_SIZE; ++entry) {
            std::string why;
            if (!VerifyRun(run, ProvingFrames(run), why)) {
                state.SkipWithError(why.c_str());
                return;
            }
        }
    }
    state.counters["frames"] = static_cast<double>(run.header.game.endFrame + 1) * TABLE_SIZE;
}
BENCHMARK(BM_VerifyTable_10x10Min)->Unit(benchmark::kMillisecond);

// The peer: the same replays with the picture of every frame.
void BM_ReplayTableWithPictures_10x10Min(benchmark::State& state)
{
    RecordedRun run;
    if (!KeptRunOrSkip(state, run)) {
        return;
    }
    for (auto _ : state) {
        for (int32_t entry = 0; entry < TABLE_SIZE; ++entry) {
            ReplaySession session(run.header.startBestScore, run.header.startBestHeight);
            std::vector<ScriptEvent> events;
            size_t next = 0;
            for (int32_t frame = 0; frame <= run.header.game.endFrame; ++frame) {
                events.clear();
                while (next < run.events.size() && run.events[next].frame == frame) {
                    events.push_back(run.events[next++]);
                }
                session.RunFrame(events);
            }
            benchmark::DoNotOptimize(session.FrameBuffer());
        }
    }
}
BENCHMARK(BM_ReplayTableWithPictures_10x10Min)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
