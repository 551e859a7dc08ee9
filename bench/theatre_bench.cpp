// The theatre's seeks and saved states: a seek anywhere in a fifteen-minute
// run from the states saved every ten seconds, beside the seek a player
// without saved states makes (the run replayed from its start), and the
// memory and the time the states of a one-hour run take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "app/theatre/run_playback_states.h"
#include "capture/run.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/game_app.h"
#include "game/game_state.h"
#include "replay/replay_session.h"
#include "tools/drelk-replay/random_input.h"

namespace {

constexpr int32_t FRAMES_PER_MINUTE = 30 * 60;
constexpr uint64_t RUN_SEED = 20261216;

int32_t screenWidth = 320;
int32_t screenHeight = 240;
void* noHandle = nullptr;
const WindowDesc HEADLESS_WINDOW{&noHandle, &noHandle, &noHandle, &screenWidth, &screenHeight};

// Minutes of random play: games started, flown, crashed, paused and abandoned.
RecordedRun RandomRun(int32_t minutes)
{
    RecordedRun run;
    RandomInput input(RUN_SEED);
    std::vector<ScriptEvent> events;
    for (int32_t frame = 0; frame < minutes * FRAMES_PER_MINUTE; ++frame) {
        events.clear();
        input.EventsForFrame(frame, events);
        run.events.insert(run.events.end(), events.begin(), events.end());
    }
    return run;
}

// The frames just before a saved state, the farthest from one, in random order.
std::vector<int32_t> WorstSeeks(int32_t frameCount)
{
    std::vector<int32_t> frames;
    for (int32_t frame = THEATRE_STATE_INTERVAL - 1; frame < frameCount; frame += THEATRE_STATE_INTERVAL) {
        frames.push_back(frame);
    }
    std::shuffle(frames.begin(), frames.end(), std::mt19937(7));
    return frames;
}

struct HeadlessGame {
    bool restarted = (GameStateRestart(), HeadlessReset(), true);
    GameApp app{HEADLESS_WINDOW};
    bool launched = (app.Init(), app.Launch(), true);
};

void BM_Seek15Min_FromSavedStates(benchmark::State& state)
{
    HeadlessGame game;
    RunPlaybackStates playback(game.app, RandomRun(15));
    while (playback.PrepareAhead()) {
    }
    const std::vector<int32_t> seeks = WorstSeeks(playback.FrameCount());
    size_t next = 0;
    for (auto _ : state) {
        playback.Seek(seeks[next]);
        next = (next + 1) % seeks.size();
        benchmark::DoNotOptimize(gameRandomState);
    }
}
BENCHMARK(BM_Seek15Min_FromSavedStates)->Unit(benchmark::kMillisecond);

// The peer: no saved states, so every seek replays the run from its start
// (without pictures, but for the frame shown).
void BM_Seek15Min_ByReplayFromStart(benchmark::State& state)
{
    const RecordedRun run = RandomRun(15);
    const std::vector<int32_t> seeks = WorstSeeks(run.events.back().frame + 1);
    size_t next = 0;
    std::vector<ScriptEvent> events;
    for (auto _ : state) {
        ReplaySession session;
        size_t event = 0;
        for (int32_t frame = 0; frame <= seeks[next]; ++frame) {
            events.clear();
            for (; event < run.events.size() && run.events[event].frame == frame; ++event) {
                events.push_back(run.events[event]);
            }
            frame < seeks[next] ? session.StepWithoutPicture(events) : session.RunFrame(events);
        }
        next = (next + 1) % seeks.size();
        benchmark::DoNotOptimize(gameRandomState);
    }
}
BENCHMARK(BM_Seek15Min_ByReplayFromStart)->Unit(benchmark::kMillisecond);

// Every state of an hour of play, made as the theatre makes them ahead of
// the seeks: the time it takes and the bytes they hold.
void BM_StatesOfOneHour(benchmark::State& state)
{
    const RecordedRun run = RandomRun(60);
    size_t bytes = 0;
    for (auto _ : state) {
        HeadlessGame game;
        RunPlaybackStates playback(game.app, run);
        while (playback.PrepareAhead()) {
        }
        bytes = playback.StateBytes();
    }
    state.counters["state_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_StatesOfOneHour)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
