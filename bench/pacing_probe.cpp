// Frame pacing of the real game in a real window: runs GameApp on the SDL
// backend for a fixed time, starts a game and thrusts part of the time, and
// prints the frame rate the engine measured and the process's CPU share.
// Run it under a display (xvfb-run works); it is a measurement, not a test
// (bench/README.md has the command and the last figures).
#include <sys/resource.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/sdl/sdl_shell.h"
#include "engine/platform/clock.h"
#include "game/game_app.h"

namespace {

constexpr int32_t RUN_MICROS = 10'000'000;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void PushKey(SDL_EventType type, SDL_Keycode key)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// Samples measuredFps every frame; the keys go through the real event queue.
class PacingProbe final : public FrameHook {
public:
    void OnFrame() override
    {
        const int32_t now = GetTimeMicros();
        if (frames == 0) {
            startMicros = now;
            startCpu = CpuSeconds();
        }
        ++frames;
        if (frames > 1) {
            rates.push_back(app->measuredFps);
        }
        switch (frames) {
        case 30: PushKey(SDL_KEYDOWN, SDLK_ESCAPE); break;
        case 31: PushKey(SDL_KEYUP, SDLK_ESCAPE); break;
        case 60: PushKey(SDL_KEYDOWN, SDLK_1); break;
        case 90: PushKey(SDL_KEYUP, SDLK_1); break;
        default: break;
        }
        if (!quitting && ClockDifference(now, startMicros) >= RUN_MICROS) {
            quitting = true;
            elapsedMicros = ClockDifference(now, startMicros);
            cpuSeconds = CpuSeconds() - startCpu;
            measuredFrames = frames - 1;
            app->Quit();
        }
    }

    Engine* app = nullptr;
    int32_t frames = 0;
    int32_t measuredFrames = 0;
    int32_t startMicros = 0;
    int32_t elapsedMicros = 0;
    double startCpu = 0;
    double cpuSeconds = 0;
    bool quitting = false;
    std::vector<int32_t> rates;
};

PacingProbe probe;

}  // namespace

int main()
{
    const int exitCode = RunSdlShell([](const WindowDesc& desc) -> Engine* {
        auto* app = new GameApp(desc);
        app->frameHook = &probe;
        probe.app = app;
        return app;
    });
    if (exitCode != 0 || probe.rates.empty()) {
        return exitCode != 0 ? exitCode : 1;
    }
    std::vector<int32_t> sorted = probe.rates;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (int32_t rate : probe.rates) {
        sum += rate;
    }
    const double seconds = probe.elapsedMicros / 1e6;
    std::printf("frames %d in %.2f s: %.2f frames per second\n", probe.measuredFrames, seconds,
                probe.measuredFrames / seconds);
    std::printf("measuredFps: mean %.2f, median %d, min %d, max %d\n", sum / static_cast<double>(sorted.size()),
                sorted[sorted.size() / 2], sorted.front(), sorted.back());
    std::printf("CPU: %.3f s of %.2f s, %.1f %%\n", probe.cpuSeconds, seconds, 100.0 * probe.cpuSeconds / seconds);
    return 0;
}
