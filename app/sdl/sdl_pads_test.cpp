// Pads on SDL through the real event path: a virtual controller plugged into
// SDL drives the real game in the shell's loop, on a window of SDL's dummy
// video driver.
#include "app/sdl/sdl_pads.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "app/sdl/sdl_events.h"
#include "app/shell.h"
#include "engine/platform/key_map.h"
#include "game/game_app.h"
#include "game/game_state.h"

namespace {

// Runs each step's action on the virtual pad before its pass, then takes the
// pass's event from the real SDL event source; the quit request after the last.
class PadScript final : public ShellEventSource {
public:
    struct Step {
        int pass;
        std::function<void()> action;
    };
    PadScript(ShellEventSource& sdlEvents, std::vector<Step> steps, int passes)
        : sdlEvents(sdlEvents), steps(std::move(steps)), passes(passes)
    {
    }
    bool TakeEvent(ShellEvent& event) override
    {
        for (const Step& step : steps) {
            if (step.pass == pass) {
                step.action();
            }
        }
        if (pass++ == passes) {
            event = ShellEvent{ShellEventKind::Quit};
            return true;
        }
        return sdlEvents.TakeEvent(event);
    }

private:
    ShellEventSource& sdlEvents;
    std::vector<Step> steps;
    int passes;
    int pass = 0;
};

struct FrameSeen {
    int32_t mode;
    int32_t angle;
    uint8_t left;
    uint8_t start;
};

class FrameRecorder final : public FrameHook {
public:
    explicit FrameRecorder(const Input& input) : input(input) {}
    void OnFrame() override
    {
        frames.push_back({gameMode, shipAngle, input.keyState[KEY_LEFT], input.keyState[KEY_ESCAPE]});
    }

    const Input& input;
    std::vector<FrameSeen> frames;
};

class SdlPads : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // The dummy driver's window never has the keyboard focus, without
        // which SDL drops pad presses.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        window = SDL_CreateWindow("toviwin", 0, 0, ScreenWidth, ScreenHeight, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        GameStateRestart();
    }
    void TearDown() override
    {
        if (pad) {
            SDL_JoystickClose(pad);
        }
        SDL_DestroyWindow(window);
        SDL_Quit();
        GameStateRestart();
    }

    void PlugIn()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // Every button and axis, so that each has the index of its name.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "virtual pad";
        padIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(padIndex, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(padIndex));
        pad = SDL_JoystickOpen(padIndex);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
    }
    // A virtual pad has a state, not events: SDL turns changes of it into
    // events when it reads its devices, which SDL_PollEvent does only once
    // the queue is worked off. Reading at once makes each change an event,
    // as a real pad's reports are.
    void Button(SDL_GameControllerButton button, bool down)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED), 0);
        SDL_PumpEvents();
    }
    void Stick(int16_t x, SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_LEFTX)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, axis, x), 0);
        SDL_PumpEvents();
    }
    void Unplug()
    {
        ASSERT_EQ(SDL_JoystickDetachVirtual(padIndex), 0);
        SDL_JoystickClose(pad);
        pad = nullptr;
    }

    // The game in the shell's loop on the real SDL event source.
    std::vector<FrameSeen> Play(std::vector<PadScript::Step> steps, int passes)
    {
        void* windowHandle = window;
        void* noHandle = nullptr;
        int32_t width = ScreenWidth;
        int32_t height = ScreenHeight;
        GameApp app(WindowDesc{&windowHandle, &noHandle, &noHandle, &width, &height});
        EXPECT_EQ(app.Init(), 0);
        FrameRecorder recorder(*app.input);
        app.frameHook = &recorder;
        SdlEventSource sdlEvents(window);
        PadScript script(sdlEvents, std::move(steps), passes);
        RunMessageLoop(app, script);
        return recorder.frames;
    }

    SDL_Window* window = nullptr;
    SDL_Joystick* pad = nullptr;
    int padIndex = -1;
};

// Plugging in queues a few dozen events of the new pad, none of which changes
// a key; the steps leave the pad a few passes to settle all the same.
TEST_F(SdlPads, StartStartsAGameTheStickTurnsAndUnpluggingLetsGo)
{
    const std::vector<FrameSeen> frames = Play(
        {
            {0, [this] { PlugIn(); }},
            {30, [this] { Button(SDL_CONTROLLER_BUTTON_START, true); }},
            {34, [this] { Button(SDL_CONTROLLER_BUTTON_START, false); }},
            {50, [this] { Stick(-32768); }},
            {70, [this] { Unplug(); }},
        },
        100);
    ASSERT_EQ(frames.size(), 100u);
    EXPECT_EQ(frames[29].mode, MODE_TITLE);
    EXPECT_EQ(frames[32].start & KEY_HELD, KEY_HELD) << "Start is Escape";
    EXPECT_EQ(frames[45].mode, MODE_PLAY) << "Escape's release starts a game";
    EXPECT_EQ(frames[49].angle, frames[45].angle) << "no turn before the stick moves";
    EXPECT_EQ(frames[60].left & KEY_HELD, KEY_HELD) << "the stick holds left";
    EXPECT_NE(frames[69].angle, frames[49].angle) << "the ship turns";
    EXPECT_EQ(frames[80].left, 0) << "unplugging released left";
    EXPECT_EQ(frames[99].angle, frames[80].angle) << "the ship stopped turning";
}

TEST_F(SdlPads, BackPausesAndBackWithStartAbandons)
{
    const std::vector<FrameSeen> frames = Play(
        {
            {0, [this] { PlugIn(); }},
            {30, [this] { Button(SDL_CONTROLLER_BUTTON_A, true); }},  // thrust: no start
            {33, [this] { Button(SDL_CONTROLLER_BUTTON_A, false); }},
            {36, [this] { Button(SDL_CONTROLLER_BUTTON_START, true); }},
            {38, [this] { Button(SDL_CONTROLLER_BUTTON_START, false); }},
            {50, [this] { Button(SDL_CONTROLLER_BUTTON_BACK, true); }},
            {60, [this] { Button(SDL_CONTROLLER_BUTTON_START, true); }},
            {62, [this] { Button(SDL_CONTROLLER_BUTTON_START, false); }},
            {64, [this] { Button(SDL_CONTROLLER_BUTTON_BACK, false); }},
        },
        85);
    ASSERT_EQ(frames.size(), 85u);
    EXPECT_EQ(frames[35].mode, MODE_TITLE);
    EXPECT_EQ(frames[45].mode, MODE_PLAY);
    EXPECT_EQ(frames[58].mode, MODE_PAUSED) << "Back is the pause key";
    EXPECT_EQ(frames[84].mode, MODE_TITLE) << "Start with Back held abandons, and starts nothing";
}

// A pad reports at 250 Hz, about 8 reports between two passes, and SDL adds a
// joystick event to each of a controller's: the reports of the right stick,
// which the game ignores, and of the left stick inside its dead zone change no
// key and take no pass, so A's press and release reach the loop in the pass
// they happen, and the left stick's push in the pass after it.
TEST_F(SdlPads, ReportsThatChangeNoKeyNeverDelayOnesThatDo)
{
    PlugIn();
    SdlEventSource source(window);
    struct Change {
        int pass;
        ShellEventKind kind;
        uint32_t virtualKey;
    };
    const Change changes[] = {
        {60, ShellEventKind::KeyDown, VK_CODE_0 + 1},
        {90, ShellEventKind::KeyUp, VK_CODE_0 + 1},
        {120, ShellEventKind::KeyDown, VK_CODE_LEFT},
    };
    std::vector<std::pair<int, ShellEvent>> taken;
    for (int pass = 0; pass < 150; ++pass) {
        for (int report = 0; report < 8; ++report) {
            const int16_t wobble = static_cast<int16_t>((report % 2 ? 1 : -1) * (1000 + 100 * report));
            Stick(static_cast<int16_t>(20000 + wobble), SDL_CONTROLLER_AXIS_RIGHTX);
            if (pass < 120) {
                Stick(wobble);
            }
        }
        if (pass == 60 || pass == 90) {
            Button(SDL_CONTROLLER_BUTTON_A, pass == 60);
        }
        if (pass == 120) {
            Stick(-32768);
        }
        ShellEvent event;
        if (source.TakeEvent(event)) {
            taken.emplace_back(pass, event);
        }
    }
    ASSERT_EQ(taken.size(), std::size(changes)) << "only the key changes take a pass";
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].second.kind, changes[i].kind) << i;
        EXPECT_EQ(taken[i].second.virtualKey, changes[i].virtualKey) << i;
        EXPECT_GE(taken[i].first, changes[i].pass) << i;
        EXPECT_LE(taken[i].first, changes[i].pass + 2) << i;
    }
}

}  // namespace
