// The SDL event source: F12 is the screenshot key, never a key of the Input;
// a flood of key repeats or pointer moves in SDL's queue never holds back a
// key's change by more than the passes of what the Windows queue would keep.
#include "app/sdl/sdl_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/clipboard.h"
#include "engine/platform/key_map.h"

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event MotionEvent(Sint32 x, Sint32 y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(SdlEvents, F12TakesOnePicturePerPressAndReachesNoKey)
{
    const SDL_Event pushed[] = {
        KeyEvent(SDL_KEYDOWN, SDLK_F12, 0), KeyEvent(SDL_KEYDOWN, SDLK_F12, 1),  // held: no further picture
        KeyEvent(SDL_KEYUP, SDLK_F12, 0),   KeyEvent(SDL_KEYDOWN, SDLK_F1, 0),
        KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 1),
    };
    for (SDL_Event sdl : pushed) {
        ASSERT_EQ(SDL_PushEvent(&sdl), 1) << SDL_GetError();
    }
    struct Taken {
        ShellEventKind kind;
        uint32_t virtualKey;
    };
    const Taken expected[] = {
        {ShellEventKind::Screenshot, 0},
        {ShellEventKind::KeyDown, VK_CODE_NONE},
        {ShellEventKind::KeyDown, VK_CODE_LEFT},
    };
    SdlEventSource source(nullptr);
    for (const Taken& taken : expected) {
        ShellEvent event;
        ASSERT_TRUE(source.TakeEvent(event));
        EXPECT_EQ(event.kind, taken.kind) << taken.virtualKey;
        EXPECT_EQ(event.virtualKey, taken.virtualKey);
    }
    ShellEvent event;
    EXPECT_FALSE(source.TakeEvent(event)) << "the repeat and the release of F12 take no pass";
}

// SDL events that arrive while the loop runs pass after pass: each pass first
// gets the events of its 33,333 microseconds, then takes one event.
struct Arrival {
    int64_t micros;
    SDL_Event event;
};

constexpr int64_t PASS_MICROS = 33333;

struct Pass {
    int pass;
    ShellEvent event;
};

std::vector<Pass> RunPasses(const std::vector<Arrival>& arrivals, int passes)
{
    SdlEventSource source(nullptr);
    std::vector<Pass> taken;
    size_t next = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (; next < arrivals.size() && arrivals[next].micros < (pass + 1) * PASS_MICROS; ++next) {
            SDL_Event sdl = arrivals[next].event;
            EXPECT_EQ(SDL_PushEvent(&sdl), 1) << SDL_GetError();
        }
        ShellEvent event;
        if (source.TakeEvent(event)) {
            taken.push_back({pass, event});
        }
    }
    return taken;
}

// The pass in which the loop took the key's first event of this kind, or -1.
int PassOf(const std::vector<Pass>& taken, ShellEventKind kind, uint32_t virtualKey)
{
    for (const Pass& pass : taken) {
        if (pass.event.kind == kind && pass.event.virtualKey == virtualKey) {
            return pass.pass;
        }
    }
    return -1;
}

// Holding thrust for 10 s with the usual key repeat (500 ms delay, 30 ms
// interval, a little faster than the loop's passes): the release reaches the
// loop within 2 passes of its own.
TEST_F(SdlEvents, AHeldKeysRepeatsNeverDelayItsRelease)
{
    std::vector<Arrival> arrivals{{0, KeyEvent(SDL_KEYDOWN, SDLK_1, 0)}};
    for (int64_t at = 500000; at < 10000000; at += 30000) {
        arrivals.push_back({at, KeyEvent(SDL_KEYDOWN, SDLK_1, 1)});
    }
    arrivals.push_back({10000000, KeyEvent(SDL_KEYUP, SDLK_1, 0)});
    const std::vector<Pass> taken = RunPasses(arrivals, 400);
    const int releasePass = static_cast<int>(10000000 / PASS_MICROS);
    EXPECT_EQ(PassOf(taken, ShellEventKind::KeyDown, VK_CODE_0 + 1), 0);
    const int upPass = PassOf(taken, ShellEventKind::KeyUp, VK_CODE_0 + 1);
    EXPECT_GE(upPass, releasePass);
    EXPECT_LE(upPass, releasePass + 2);
    // The repeats still reach the loop as key-downs while the key is held.
    int repeats = 0;
    for (const Pass& pass : taken) {
        repeats += pass.event.kind == ShellEventKind::KeyDown && pass.pass >= 15 && pass.pass < releasePass;
    }
    EXPECT_GT(repeats, 250);
}

// 600 pointer moves at once, then Escape: Escape goes down in the next pass
// and the pointer is where the last move put it.
TEST_F(SdlEvents, PointerMovesNeverDelayAKey)
{
    std::vector<Arrival> arrivals;
    for (int32_t i = 0; i < 600; ++i) {
        arrivals.push_back({0, MotionEvent(i % 320, i % 240)});
    }
    arrivals.push_back({PASS_MICROS, KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 0)});
    arrivals.push_back({2 * PASS_MICROS, KeyEvent(SDL_KEYUP, SDLK_ESCAPE, 0)});
    const std::vector<Pass> taken = RunPasses(arrivals, 10);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].event.kind, ShellEventKind::MouseMove);
    EXPECT_EQ(taken[0].event.x, 599 % 320);
    EXPECT_EQ(taken[0].event.y, 599 % 240);
    EXPECT_EQ(PassOf(taken, ShellEventKind::KeyDown, VK_CODE_ESCAPE), 1);
    EXPECT_EQ(PassOf(taken, ShellEventKind::KeyUp, VK_CODE_ESCAPE), 2);
}

// A player who does not flood: each event reaches the loop in its own pass,
// as before.
TEST_F(SdlEvents, EventsThatArriveOneAtATimeTakeTheirOwnPass)
{
    SDL_Event leftDown{};
    leftDown.type = SDL_MOUSEBUTTONDOWN;
    leftDown.button.button = SDL_BUTTON_LEFT;
    leftDown.button.x = 7;
    leftDown.button.y = 8;
    const std::vector<Arrival> arrivals{
        {0, KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 0)},       {3 * PASS_MICROS, MotionEvent(5, 6)},
        {4 * PASS_MICROS, leftDown},                    {5 * PASS_MICROS, KeyEvent(SDL_KEYDOWN, SDLK_2, 0)},
        {6 * PASS_MICROS, KeyEvent(SDL_KEYUP, SDLK_LEFT, 0)}, {7 * PASS_MICROS, KeyEvent(SDL_KEYUP, SDLK_2, 0)},
    };
    const std::vector<Pass> taken = RunPasses(arrivals, 10);
    const ShellEventKind kinds[] = {ShellEventKind::KeyDown,  ShellEventKind::MouseMove, ShellEventKind::LeftDown,
                                    ShellEventKind::KeyDown, ShellEventKind::KeyUp,     ShellEventKind::KeyUp};
    const int passes[] = {0, 3, 4, 5, 6, 7};
    ASSERT_EQ(taken.size(), std::size(kinds));
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].event.kind, kinds[i]) << i;
        EXPECT_EQ(taken[i].pass, passes[i]) << i;
    }
    EXPECT_EQ(taken[2].event.x, 7);
    EXPECT_EQ(taken[4].event.virtualKey, VK_CODE_LEFT);
}

}  // namespace

// Ctrl+V hands the clipboard's text to the theatre as a dropped run; V alone
// stays a key. (The dummy video driver keeps the clipboard in SDL itself.)
TEST(SdlEventsPaste, CtrlVHandsTheClipboardOnAndVAloneIsAKey)
{
    ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The code goes there as the theatre's C puts it.
    std::string error;
    ASSERT_TRUE(PutOnClipboard("1.AHTMTMYACAoBCQoKKBQBAwIRBwYQFxY", error)) << error;
    SDL_Event paste = KeyEvent(SDL_KEYDOWN, SDLK_v, 0);
    paste.key.keysym.mod = KMOD_LCTRL;
    SDL_Event plain = KeyEvent(SDL_KEYDOWN, SDLK_v, 0);
    ASSERT_EQ(SDL_PushEvent(&paste), 1);
    ASSERT_EQ(SDL_PushEvent(&plain), 1);
    SdlEventSource source(nullptr);
    ShellEvent event;
    ASSERT_TRUE(source.TakeEvent(event));
    EXPECT_EQ(event.kind, ShellEventKind::FileDropped);
    EXPECT_EQ(event.path, "1.AHTMTMYACAoBCQoKKBQBAwIRBwYQFxY");
    ASSERT_TRUE(source.TakeEvent(event));
    EXPECT_EQ(event.kind, ShellEventKind::KeyDown);
    EXPECT_EQ(event.virtualKey, static_cast<uint32_t>('V'));

    // Text that is no code opens nothing, not even a file of that name.
    ASSERT_EQ(SDL_SetClipboardText("/etc/passwd"), 0) << SDL_GetError();
    ASSERT_EQ(SDL_PushEvent(&paste), 1);
    EXPECT_FALSE(source.TakeEvent(event));
    SDL_Quit();
}
