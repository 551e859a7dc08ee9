// Engine: construction order, lifecycle and the frame step.
#include "engine/core/engine.h"

#include "engine/base/engine_assert.h"
#include "engine/platform/clock.h"
#include "engine/platform/key_map.h"

// Until the application calls SetFPS in its Init there is no frame period: a
// frame never sleeps and the measured rate is 0.
Engine::Engine(const WindowDesc& desc)
    : running(0),
      lastTime(0),
      curTime(0),
      fps(0),
      framePeriod(0),
      screen(nullptr),
      width(0),
      height(0),
      frameHook(nullptr),
      audio(nullptr),
      input(nullptr),
      draw2d(nullptr),
      measuredFps(0)
{
    draw2d = new Draw2D();
    input = new Input();
    audio = new AudioHolder();
    audio->Create();  // without a player the holder stays silent
    audio->SetMasterVolume(255);
    screen = ScreenCreate(desc);
    lastTime = GetTimeMicros();
    curTime = lastTime;
    width = *desc.width;
    height = *desc.height;
    draw2d->SetSize(width, height);
    // Needs the screen created above, since the renderer draws straight into its buffer.
    draw2d->SetTarget(ScreenGetBuffer(screen));
}

Engine::~Engine()
{
    // The renderer goes before the screen whose buffer it targets. The audio pointer may already
    // be null after Quit, which delete accepts.
    delete draw2d;
    draw2d = nullptr;
    delete input;
    input = nullptr;
    delete audio;
    audio = nullptr;
    ScreenDestroy(screen);
    screen = nullptr;
}

void Engine::SetFPS(int32_t rate)
{
    TOVI_ASSERT(rate != 0);
    fps = rate;
    // Whole microseconds, rounded down: a rate of 60 gives 16666.
    framePeriod = 1000000 / rate;
}

void Engine::Launch()
{
    // A repeated call must not begin the screen again or wipe input that is in use.
    if (running == 1) {
        return;
    }
    ScreenBegin(screen);
    running = 1;
    input->Reset();
}

void Engine::Stop()
{
    if (running == 0) {
        return;
    }
    ScreenEnd(screen);
    // Quit deletes the holder while frames still run, so a later Stop can find it null.
    if (audio) {
        audio->OnEngineStop();
    }
    running = 0;
}

void Engine::Start()
{
    draw2d->SetTarget(ScreenGetBuffer(screen));
    ScreenBegin(screen);
    running = 1;
    if (audio) {
        audio->OnEngineStart();
    }
}

void Engine::RunFrame()
{
    SyncFrame();
    Update();
    BeforeDraw();
    Draw();
    AfterDraw();
    if (frameHook) {
        frameHook->OnFrame();
    }
    ScreenPresent(screen);
    AfterPresent();
    // Comes last so that every slot of this frame, AfterPresent included, still sees the pressed
    // and released bits.
    input->EndFrame();
}

void Engine::SyncFrame()
{
    curTime = GetTimeMicros();
    int32_t elapsed = ClockDifference(curTime, lastTime);
    // At 60 frames per second, 10000 elapsed microseconds leave 6666 to sleep. A late frame or a
    // negative difference skips the sleep.
    if (elapsed >= 0 && elapsed < framePeriod) {
        SleepMicros(framePeriod - elapsed);
    }
    curTime = GetTimeMicros();
    elapsed = ClockDifference(curTime, lastTime);
    // Two equal clock readings would divide by zero; the previous rate is kept instead.
    if (elapsed > 0) {
        measuredFps = 1000000 / elapsed;
    }
    // The next period counts from here, so time lost in a late frame is not made up by shortening
    // later ones.
    lastTime = GetTimeMicros();
}

void Engine::Quit()
{
    PostQuit(0);
    delete audio;
    audio = nullptr;
}

uint32_t Engine::OnFocusLost()
{
    return VK_CODE_NONE;
}
