// The pause when the player looks away: the game's rule in each mode, and the
// real game in the shell's loop meeting a lost focus.
#include "app/focus_pause_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/shell.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"
#include "game/focus_pause.h"
#include "game/game_app.h"
#include "game/game_state.h"

namespace {

TEST(FocusPauseRule, PausesOnlyAGameInFlight)
{
    struct Case {
        int32_t mode;
        int32_t crash;
        bool pauses;
    };
    const Case cases[] = {
        {MODE_TITLE_INIT, 0, false}, {MODE_TITLE, 0, false},  {MODE_PLAY_INIT, 0, true},
        {MODE_PLAY, 0, true},        {MODE_PLAY, 19, false},  {MODE_PLAY, 1, false},
        {MODE_PAUSED, 0, false},
    };
    for (const Case& c : cases) {
        gameMode = c.mode;
        crashCode = c.crash;
        EXPECT_EQ(PausesOnFocusLoss(), c.pauses) << "mode " << c.mode << " crash " << c.crash;
    }
    GameStateRestart();
}

// One call of TakeEvent per element: an event, or nothing waiting.
class Script final : public ShellEventSource {
public:
    Script& Key(uint32_t virtualKey, bool down)
    {
        ShellEvent event;
        event.kind = down ? ShellEventKind::KeyDown : ShellEventKind::KeyUp;
        event.virtualKey = virtualKey;
        events.push_back(event);
        return *this;
    }
    Script& FocusLost()
    {
        events.push_back(ShellEvent{ShellEventKind::FocusLost});
        return *this;
    }
    Script& Idle(int calls)
    {
        events.insert(events.end(), calls, std::nullopt);
        return *this;
    }
    bool TakeEvent(ShellEvent& event) override
    {
        if (next == events.size()) {
            event = ShellEvent{ShellEventKind::Quit};
            return true;
        }
        const std::optional<ShellEvent>& taken = events[next++];
        if (taken) {
            event = *taken;
        }
        return taken.has_value();
    }

private:
    std::vector<std::optional<ShellEvent>> events;
    size_t next = 0;
};

struct FrameSeen {
    int32_t mode;
    int32_t crash;
    int32_t shipX;
    int32_t shipY;
    uint8_t star;
};

class FrameRecorder final : public FrameHook {
public:
    explicit FrameRecorder(const Input& input) : input(input) {}
    void OnFrame() override { frames.push_back({gameMode, crashCode, shipX, shipY, input.keyState[KEY_STAR]}); }

    const Input& input;
    std::vector<FrameSeen> frames;
};

class FocusPauseGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessReset();
        GameStateRestart();
    }
    void TearDown() override { GameStateRestart(); }

    // Runs the game in the shell's loop on the script; the frames it saw.
    std::vector<FrameSeen> Play(Script& script)
    {
        int32_t width = ScreenWidth;
        int32_t height = ScreenHeight;
        void* noHandle = nullptr;
        GameApp app(WindowDesc{&noHandle, &noHandle, &noHandle, &width, &height});
        EXPECT_EQ(app.Init(), 0);
        FrameRecorder recorder(*app.input);
        app.frameHook = &recorder;
        RunMessageLoop(app, script);
        return recorder.frames;
    }

    // How many frames from first on saw the star slot in any state.
    static int StarFrames(const std::vector<FrameSeen>& frames, size_t first)
    {
        int count = 0;
        for (size_t i = first; i < frames.size(); ++i) {
            count += frames[i].star != 0;
        }
        return count;
    }

    static constexpr uint32_t START = VK_CODE_ESCAPE;
};

TEST_F(FocusPauseGame, AGameInFlightPausesTwoFramesLaterAndTheShipStops)
{
    // Pass 60 takes the focus loss and releases left and thrust; pass 61 presses
    // the pause key (newly pressed at frame 61's poll), pass 62 releases it, and
    // frame 62's step pauses.
    Script script;
    script.Key(START, true).Key(START, false).Idle(50).Key(VK_CODE_LEFT, true).Key(VK_CODE_0 + 1, true);
    script.Idle(6).FocusLost().Idle(40);
    const std::vector<FrameSeen> frames = Play(script);
    ASSERT_EQ(frames.size(), 103u);
    EXPECT_EQ(frames[60].mode, MODE_PLAY);
    EXPECT_EQ(frames[61].mode, MODE_PLAY);
    EXPECT_EQ(frames[61].star, KEY_HELD | KEY_PRESSED);
    EXPECT_EQ(frames[62].star, KEY_RELEASED);
    EXPECT_EQ(frames[62].mode, MODE_PAUSED);
    EXPECT_EQ(frames.back().mode, MODE_PAUSED);
    EXPECT_EQ(frames.back().crash, 0);
    for (size_t i = 62; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].shipX, frames[62].shipX) << "frame " << i;
        EXPECT_EQ(frames[i].shipY, frames[62].shipY) << "frame " << i;
    }
}

TEST_F(FocusPauseGame, TheStartKeyReleasedByTheFocusLossStartsAGameThatPauses)
{
    Script script;
    script.Idle(5).Key(START, true).FocusLost().Idle(20);
    const std::vector<FrameSeen> frames = Play(script);
    EXPECT_EQ(frames.back().mode, MODE_PAUSED);
}

TEST_F(FocusPauseGame, NothingChangesOutsideAGameInFlight)
{
    struct Case {
        const char* name;
        Script script;
        size_t lossPass;
        int32_t mode;
        bool crashed;
    };
    Case cases[] = {
        {"title", Script().Idle(30).FocusLost().Idle(30), 30, MODE_TITLE, false},
        {"paused",
         Script().Key(START, true).Key(START, false).Idle(20).Key(VK_CODE_MULTIPLY, true).Key(VK_CODE_MULTIPLY, false)
             .Idle(10).FocusLost().Idle(30),
         34, MODE_PAUSED, false},
        {"game over", Script().Key(START, true).Key(START, false).Idle(238).FocusLost().Idle(30), 240, MODE_PLAY, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStateRestart();
        const std::vector<FrameSeen> frames = Play(c.script);
        ASSERT_EQ(frames.size(), c.lossPass + 31);
        for (size_t i = c.lossPass - 1; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].mode, c.mode) << "frame " << i;
            EXPECT_EQ(frames[i].crash != 0, c.crashed) << "frame " << i;
        }
        EXPECT_EQ(StarFrames(frames, c.lossPass), 0) << "the pause key was pressed";
    }
}

TEST_F(FocusPauseGame, TwoLossesInARowPauseOnce)
{
    // Windows reports a deactivation and the loss of the focus one after the
    // other; the second is answered after the first pause has happened.
    Script script;
    script.Key(START, true).Key(START, false).Idle(20).FocusLost().FocusLost().Idle(30);
    const std::vector<FrameSeen> frames = Play(script);
    ASSERT_EQ(frames.size(), 56u);
    EXPECT_EQ(frames[24].mode, MODE_PAUSED);
    EXPECT_EQ(StarFrames(frames, 25), 0);
    EXPECT_EQ(frames.back().mode, MODE_PAUSED);
}

}  // namespace
