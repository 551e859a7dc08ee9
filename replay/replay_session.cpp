// One replay: the real GameApp on the real Engine frame step, headless.
#include "replay/replay_session.h"

#include "engine/base/engine_assert.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"
#include "game/game_app.h"
#include "game/game_state.h"

namespace {

// The memory screen takes its size from the window description, as the real
// window does; the handles mean nothing to it.
int32_t screenWidth = 320;
int32_t screenHeight = 240;
void* noHandle = nullptr;
const WindowDesc HEADLESS_WINDOW{&noHandle, &noHandle, &noHandle, &screenWidth, &screenHeight};

}  // namespace

ReplaySession::ReplaySession(int32_t startBestScore, int32_t startBestHeight)
{
    GameStateRestart();
    highScore = startBestScore;
    highScoreHeight = startBestHeight;
    HeadlessReset();
    app = new GameApp(HEADLESS_WINDOW);
    // GameApp's Init cannot fail; a failure here is a programming error.
    int initResult = app->Init();
    TOVI_ASSERT(initResult == 0);
    app->Launch();
}

ReplaySession::~ReplaySession()
{
    app->Stop();
    delete app;
}

void ReplaySession::ApplyEvents(const std::vector<ScriptEvent>& events)
{
    for (const ScriptEvent& event : events) {
        int32_t slot = KeyToSlot(event.virtualKey);
        if (event.down) {
            app->input->KeyDown(slot);
        } else {
            app->input->KeyUp(slot);
        }
    }
}

void ReplaySession::RunFrame(const std::vector<ScriptEvent>& events)
{
    ApplyEvents(events);
    // Exactly one frame period per frame: SyncFrame finds the period just over
    // and has nothing to wait for, so the replay runs as fast as it can.
    HeadlessAdvanceTime(app->framePeriod);
    app->RunFrame();
}

void ReplaySession::StepWithoutPicture(const std::vector<ScriptEvent>& events)
{
    ApplyEvents(events);
    HeadlessAdvanceTime(app->framePeriod);
    app->Update();
    app->input->EndFrame();
}

bool ReplaySession::QuitRequested() const
{
    return HeadlessQuitPosted();
}

const Rgb565* ReplaySession::FrameBuffer() const
{
    return ScreenGetBuffer(app->screen);
}

int32_t ReplaySession::Width() const
{
    return app->width;
}

int32_t ReplaySession::Height() const
{
    return app->height;
}
