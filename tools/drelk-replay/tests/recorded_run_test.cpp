// A run of the real game through the shell's message loop, recorded as the
// game records it, then replayed: the replay's trace is the run's, frame for
// frame, whatever made the keys (aliases, repeats, keys without a script name,
// several keys in one pass on focus loss) and however many passes took no
// event.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/key_aliases.h"
#include "app/shell.h"
#include "capture/input_script.h"
#include "capture/key_recorder.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"
#include "game/game_app.h"
#include "game/game_state.h"
#include "tools/drelk-replay/frame_trace.h"
#include "tools/drelk-replay/run_replay.h"
#include "tools/drelk-replay/trace_capture.h"

namespace {

constexpr uint32_t VK_F5 = 116;  // a key the scripts have no name for

// Pass i takes script[i], or no event when it is empty; once the game has
// asked to quit, every pass takes the quit request.
class ScriptedEvents final : public ShellEventSource {
public:
    explicit ScriptedEvents(std::vector<std::optional<ShellEvent>> script) : script(std::move(script)) {}
    bool TakeEvent(ShellEvent& event) override
    {
        if (HeadlessQuitPosted() || next >= script.size()) {
            event = ShellEvent{ShellEventKind::Quit};
            return true;
        }
        const std::optional<ShellEvent>& taken = script[next++];
        if (taken) {
            event = *taken;
        }
        return taken.has_value();
    }

private:
    std::vector<std::optional<ShellEvent>> script;
    size_t next = 0;
};

// The game's own recording, with the trace of every frame as the run made it.
class TracingRecorder final : public RunObserver {
public:
    void KeyReached(uint32_t virtualKey, bool down) override { recorder.KeyReached(virtualKey, down); }
    void FrameRan(const Engine& app) override
    {
        trace += FormatTraceLine(CaptureTraceFields(recorder.FramesRun(), ScreenGetBuffer(app.screen),
                                                    app.width * app.height));
        recorder.FrameRan();
        if (HeadlessQuitPosted()) {
            recorder.Close();
        }
    }
    void ScreenshotAsked(const Engine&) override { recorder.NoteScreenshot("shot.png"); }

    KeyRecorder recorder{"run.txt"};
    std::string trace;
};

std::optional<ShellEvent> Key(ShellEventKind kind, uint32_t virtualKey)
{
    ShellEvent event{kind};
    event.virtualKey = virtualKey;
    return event;
}

// Passes without an event, as when the player does nothing for a while.
void Idle(std::vector<std::optional<ShellEvent>>& script, int passes)
{
    script.insert(script.end(), static_cast<size_t>(passes), std::nullopt);
}

std::string ReplayTrace(const std::vector<ScriptEvent>& events)
{
    ReplaySession session;
    std::string trace;
    size_t next = 0;
    std::vector<ScriptEvent> frameEvents;
    for (int32_t frame = 0; !session.QuitRequested(); ++frame) {
        frameEvents.clear();
        while (next < events.size() && events[next].frame == frame) {
            frameEvents.push_back(events[next++]);
        }
        session.RunFrame(frameEvents);
        trace += FormatTraceLine(CaptureTraceFields(frame, session.FrameBuffer(), session.Width() * session.Height()));
        if (frame > 100000) {
            ADD_FAILURE() << "the replay never reached the quit key";
            break;
        }
    }
    return trace;
}

TEST(RecordedRun, ReplaysFrameForFrame)
{
    using enum ShellEventKind;
    std::vector<std::optional<ShellEvent>> script;
    Idle(script, 20);
    script.push_back(Key(KeyDown, VK_CODE_RETURN));  // Enter, the alias of Escape: start
    script.push_back(Key(KeyUp, VK_CODE_RETURN));
    Idle(script, 10);
    script.push_back(Key(KeyDown, '1'));  // thrust, held and repeating
    for (int repeat = 0; repeat < 8; ++repeat) {
        Idle(script, 1);
        script.push_back(Key(KeyDown, '1'));
    }
    script.push_back(Key(KeyDown, VK_CODE_LEFT));
    script.push_back(Key(KeyDown, VK_F5));
    script.push_back(ShellEvent{Screenshot});
    Idle(script, 6);
    script.push_back(ShellEvent{FocusLost});  // releases 1, left and F5; pauses
    Idle(script, 3);
    script.push_back(Key(KeyDown, VK_CODE_P));  // the alias of the pad's star: resume
    script.push_back(Key(KeyUp, VK_CODE_P));
    Idle(script, 15);
    script.push_back(Key(KeyDown, VK_CODE_NUMPAD0 + 4));  // the quit key, from the numeric pad
    script.push_back(Key(KeyUp, VK_CODE_NUMPAD0 + 4));
    script.push_back(Key(KeyDown, VK_CODE_RIGHT));        // after the quit request: not recorded

    GameStateRestart();
    HeadlessReset();
    int32_t width = ScreenWidth;
    int32_t height = ScreenHeight;
    void* noHandle = nullptr;
    TracingRecorder recording;
    ScriptedEvents events(script);
    RunApplication(new GameApp(WindowDesc{&noHandle, &noHandle, &noHandle, &width, &height}), events, &recording);
    const std::string text = recording.recorder.ScriptText("test run");

    std::vector<ScriptEvent> recorded;
    ScriptError error;
    ASSERT_TRUE(ParseInputScript(text, recorded, error)) << error.line << ": " << error.message << "\n" << text;
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back(), (ScriptEvent{recorded.back().frame, false, VK_CODE_NUMPAD0 + 4})) << text;
    // One event per pass, one frame per pass: the 50th event comes before frame 50.
    // F5 reaches KEY_OTHER, as the code of Enter does; the focus loss releases
    // all held keys in one pass, and the game in flight pauses over the next two.
    EXPECT_NE(text.find("20 down escape\n21 up escape\n"), std::string::npos) << text;
    EXPECT_NE(text.find("64 down multiply\n65 up multiply\n"), std::string::npos) << text;
    EXPECT_NE(text.find("49 down left\n50 down return\n"
                        "# screenshot shot.png: drelk-replay --input run.txt --frames 51 --png shot.png\n"
                        "58 up left\n58 up 1\n58 up return\n59 down multiply\n60 up multiply\n"),
              std::string::npos)
        << text;

    const std::string replayed = ReplayTrace(recorded);
    EXPECT_EQ(replayed, recording.trace);
    EXPECT_NE(replayed.find("mode=4 "), std::string::npos) << "the run never paused";
}

}  // namespace
