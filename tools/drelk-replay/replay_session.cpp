// One replay: the real GameApp on the real Engine frame step, headless.
#include "tools/drelk-replay/replay_session.h"

#include <algorithm>

#include "engine/base/engine_assert.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"
#include "game/game_app.h"
#include "game/game_state.h"
#include "tools/drelk-replay/frame_trace.h"
#include "tools/drelk-replay/game_invariants.h"
#include "tools/drelk-replay/trace_capture.h"

namespace {

// The memory screen takes its size from the window description, as the real
// window does; the handles mean nothing to it.
int32_t screenWidth = 320;
int32_t screenHeight = 240;
void* noHandle = nullptr;
const WindowDesc HEADLESS_WINDOW{&noHandle, &noHandle, &noHandle, &screenWidth, &screenHeight};

}  // namespace

ReplaySession::ReplaySession()
{
    GameStateRestart();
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

void ReplaySession::RunFrame(const std::vector<ScriptEvent>& events)
{
    for (const ScriptEvent& event : events) {
        int32_t slot = KeyToSlot(event.virtualKey);
        if (event.down) {
            app->input->KeyDown(slot);
        } else {
            app->input->KeyUp(slot);
        }
    }
    // Exactly one frame period per frame: SyncFrame finds the period just over
    // and has nothing to wait for, so the replay runs as fast as it can.
    HeadlessAdvanceTime(app->framePeriod);
    app->RunFrame();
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

ReplayOutcome RunReplay(ReplaySession& session, EventSource& source, int32_t frames,
                        std::FILE* trace, bool check)
{
    ReplayOutcome outcome;
    std::vector<ScriptEvent> events;
    for (int32_t frame = 0; frame < frames; ++frame) {
        events.clear();
        source.EventsForFrame(frame, events);
        session.RunFrame(events);
        outcome.framesRun = frame + 1;
        outcome.highestClimb = frame == 0 ? climbHeight : std::max(outcome.highestClimb, climbHeight);
        if (trace) {
            std::string line = FormatTraceLine(
                CaptureTraceFields(frame, session.FrameBuffer(), session.Width() * session.Height()));
            if (std::fwrite(line.data(), 1, line.size(), trace) != line.size()) {
                outcome.traceWriteFailed = true;
                return outcome;
            }
        }
        if (check && !CheckGameInvariants(outcome.violation)) {
            return outcome;
        }
        if (session.QuitRequested()) {
            outcome.quit = true;
            return outcome;
        }
    }
    return outcome;
}
