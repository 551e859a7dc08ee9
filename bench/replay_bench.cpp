// The game's timedemo: ten minutes of scripted play, the whole frame step
// (game step, controls, palette look-up, texture copy, scaled draw, present),
// through the replay tool's library.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/drelk-replay/event_source.h"
#include "capture/input_script.h"
#include "tools/drelk-replay/run_replay.h"

namespace {

constexpr int32_t PLAY_FRAMES = 18000;

void BM_Timedemo_Play10Min(benchmark::State& state)
{
    std::vector<ScriptEvent> script;
    std::string error;
    if (!LoadInputScript(std::string(REPLAY_SCRIPTS) + "/play_10min.txt", script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        ReplaySession session;
        ScriptEventSource source(script);
        ReplayOutcome outcome = RunReplay(session, source, PLAY_FRAMES, nullptr, false);
        benchmark::DoNotOptimize(outcome.framesRun);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * PLAY_FRAMES,
                           benchmark::Counter::kIsRate);
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * PLAY_FRAMES,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Timedemo_Play10Min)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
