// The XInput polling through a fake XInputGetState: pads plugged in and out,
// empty places asked in turn, the buttons and the stick, and the event source
// handing the pads' keys out one per pass while its window has the focus.
#include "app/win32/xinput_pads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/win32/win32_events.h"
#include "app/win32/win32_shell.h"
#include "engine/platform/key_map.h"

namespace {

// The pads the fake XInput reports, and how often each place was asked.
struct FakeXInput {
    std::array<bool, XUSER_MAX_COUNT> connected{};
    std::array<XINPUT_GAMEPAD, XUSER_MAX_COUNT> gamepad{};
    std::array<int, XUSER_MAX_COUNT> asked{};
};
FakeXInput fake;

DWORD WINAPI FakeGetState(DWORD place, XINPUT_STATE* state)
{
    if (place >= XUSER_MAX_COUNT) return ERROR_BAD_ARGUMENTS;
    ++fake.asked[place];
    if (!fake.connected[place]) return ERROR_DEVICE_NOT_CONNECTED;
    *state = XINPUT_STATE{};
    state->Gamepad = fake.gamepad[place];
    return ERROR_SUCCESS;
}

void Connect(DWORD place, WORD buttons, SHORT stickX = 0)
{
    fake.connected[place] = true;
    fake.gamepad[place] = XINPUT_GAMEPAD{};
    fake.gamepad[place].wButtons = buttons;
    fake.gamepad[place].sThumbLX = stickX;
}

// The key events waiting after a poll, as "down 49" or "up 37".
std::vector<std::string> PollOnce(XInputPads& pads, PadKeys& keys)
{
    pads.Poll(keys);
    std::vector<std::string> taken;
    ShellEvent event;
    while (keys.TakeKeyEvent(event) && taken.size() < 20) {
        taken.push_back((event.kind == ShellEventKind::KeyDown ? "down " : "up ") + std::to_string(event.virtualKey));
    }
    return taken;
}

using Events = std::vector<std::string>;

class XInputPadsTest : public testing::Test {
protected:
    void SetUp() override { fake = FakeXInput{}; }

    XInputPads pads{FakeGetState};
    PadKeys keys;
};

TEST_F(XInputPadsTest, APadPluggedInCountsWithinFourPollsAskingOneEmptyPlacePerPoll)
{
    Connect(2, XINPUT_GAMEPAD_A);
    EXPECT_EQ(PollOnce(pads, keys), Events{});
    EXPECT_EQ(PollOnce(pads, keys), Events{});
    EXPECT_EQ(PollOnce(pads, keys), Events{"down 49"});
    EXPECT_EQ(PollOnce(pads, keys), Events{});
    // Places 0, 1 and 3 each once; the connected place 2 at every poll since.
    EXPECT_EQ(fake.asked, (std::array<int, XUSER_MAX_COUNT>{1, 1, 2, 1}));
}

TEST_F(XInputPadsTest, ButtonsAndTheStickBecomeKeys)
{
    struct Case {
        WORD buttons;
        SHORT stickX;
        Events events;
    };
    const Case cases[] = {
        {XINPUT_GAMEPAD_DPAD_LEFT, 0, {"down 37"}},
        {XINPUT_GAMEPAD_DPAD_RIGHT, 0, {"up 37", "down 39"}},
        {0, -32768, {"up 39", "down 37"}},
        {0, -PAD_STICK_RELEASE, {}},  // hysteresis: still left
        {XINPUT_GAMEPAD_B, 0, {"up 37", "down 50"}},
        {XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_BACK, 0, {"down 106"}},
        {XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_START, 0, {"up 50", "down 109"}},
        {XINPUT_GAMEPAD_START, 0, {"up 106"}},
        {0, 0, {"up 109"}},
        {XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_X, 0, {"down 27"}},  // X is not read
        {XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_Y, 0, {"down 72"}},  // Y: H, the hall of fame
    };
    for (const Case& c : cases) {
        Connect(0, c.buttons, c.stickX);
        EXPECT_EQ(PollOnce(pads, keys), c.events) << "buttons " << c.buttons << " stick " << c.stickX;
    }
}

TEST_F(XInputPadsTest, UnpluggingReleasesWhatThePadHeld)
{
    Connect(0, XINPUT_GAMEPAD_DPAD_RIGHT | XINPUT_GAMEPAD_A);
    EXPECT_EQ(PollOnce(pads, keys), (Events{"down 39", "down 49"}));
    fake.connected[0] = false;
    EXPECT_EQ(PollOnce(pads, keys), (Events{"up 39", "up 49"}));
    EXPECT_EQ(PollOnce(pads, keys), Events{});
}

TEST_F(XInputPadsTest, WithoutXInputThereAreNoPads)
{
    XInputPads none(nullptr);
    Connect(0, XINPUT_GAMEPAD_A);
    for (int poll = 0; poll < 4; ++poll) EXPECT_EQ(PollOnce(none, keys), Events{});
}

TEST(XInput, TheSystemDllIsFoundAndAnswers)
{
    const XInputGetStateFunction getState = LoadXInput();
    ASSERT_NE(getState, nullptr);
    XINPUT_STATE state{};
    const DWORD result = getState(0, &state);
    EXPECT_TRUE(result == ERROR_SUCCESS || result == ERROR_DEVICE_NOT_CONNECTED) << result;
}

// The event source with its window: a pad's keys come one per pass, and go up
// when the window loses the keyboard focus.
TEST_F(XInputPadsTest, TheEventSourceHandsOutPadKeysWhileItsWindowHasTheFocus)
{
    ASSERT_TRUE(CreateMainWindow(GetModuleHandleA(nullptr), SW_SHOW));
    SetFocus(MainWindow);
    ASSERT_EQ(GetFocus(), MainWindow);
    Win32EventSource events(FakeGetState);
    Connect(0, XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B);
    std::vector<uint32_t> downs;
    ShellEvent event;
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(events.TakeEvent(event));
        EXPECT_EQ(event.kind, ShellEventKind::KeyDown);
        downs.push_back(event.virtualKey);
    }
    EXPECT_EQ(downs, (std::vector<uint32_t>{VK_CODE_0 + 1, VK_CODE_0 + 2}));
    SetFocus(nullptr);
    std::vector<uint32_t> ups;
    for (int pass = 0; pass < 50 && ups.size() < 2; ++pass) {
        ASSERT_TRUE(events.TakeEvent(event));
        if (event.kind == ShellEventKind::KeyUp) ups.push_back(event.virtualKey);
        EXPECT_NE(event.kind, ShellEventKind::KeyDown);
    }
    EXPECT_EQ(ups, (std::vector<uint32_t>{VK_CODE_0 + 1, VK_CODE_0 + 2}));
    DestroyWindow(MainWindow);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace
