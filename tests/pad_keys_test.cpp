// Gamepads as keys: the mapping, the stick's dead zone and hysteresis, Back
// with Start, several pads, unplugging and the focus.
#include "app/pad_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/key_map.h"

namespace {

// Every waiting key event, as "down 37" or "up 49".
std::vector<std::string> Drain(PadKeys& keys)
{
    std::vector<std::string> taken;
    ShellEvent event;
    while (keys.TakeKeyEvent(event)) {
        taken.push_back((event.kind == ShellEventKind::KeyDown ? "down " : "up ") + std::to_string(event.virtualKey));
        if (taken.size() > 20) {
            break;  // a fault that never settles
        }
    }
    return taken;
}

std::string Down(uint32_t key) { return "down " + std::to_string(key); }
std::string Up(uint32_t key) { return "up " + std::to_string(key); }

using Events = std::vector<std::string>;

TEST(PadKeys, EachButtonPressesItsKeyAndReleasesIt)
{
    struct Case {
        uint32_t button;
        uint32_t key;
    };
    const Case cases[] = {
        {PAD_LEFT, VK_CODE_LEFT},       {PAD_RIGHT, VK_CODE_RIGHT},  {PAD_SOUTH, VK_CODE_0 + 1},
        {PAD_EAST, VK_CODE_0 + 2},      {PAD_BACK, VK_CODE_MULTIPLY}, {PAD_START, VK_CODE_ESCAPE},
        {PAD_NORTH, VK_CODE_A + ('H' - 'A')},
    };
    for (const Case& c : cases) {
        PadKeys keys;
        keys.Read(0, PadReading{c.button, 0});
        EXPECT_EQ(Drain(keys), Events{Down(c.key)}) << "button " << c.button;
        keys.Read(0, PadReading{c.button, 0});
        EXPECT_EQ(Drain(keys), Events{}) << "button " << c.button << " held";
        keys.Read(0, PadReading{});
        EXPECT_EQ(Drain(keys), Events{Up(c.key)}) << "button " << c.button;
    }
}

TEST(PadKeys, OneEventPerCallUpsFirst)
{
    PadKeys keys;
    keys.Read(3, PadReading{PAD_LEFT | PAD_SOUTH | PAD_EAST, 0});
    ShellEvent event;
    ASSERT_TRUE(keys.TakeKeyEvent(event));
    EXPECT_EQ(event.kind, ShellEventKind::KeyDown);
    EXPECT_EQ(event.virtualKey, VK_CODE_LEFT);
    keys.Read(3, PadReading{PAD_RIGHT | PAD_SOUTH | PAD_EAST, 0});
    EXPECT_EQ(Drain(keys), (Events{Up(VK_CODE_LEFT), Down(VK_CODE_RIGHT), Down(VK_CODE_0 + 1), Down(VK_CODE_0 + 2)}));
}

TEST(PadKeys, TheStickTurnsBeyondItsDeadZoneWithHysteresis)
{
    struct Step {
        int32_t x;
        Events events;
    };
    // The points the player is told: it turns once pushed half way and lets
    // go only within a quarter of full deflection from the centre.
    constexpr int32_t HALF = 16384;
    constexpr int32_t QUARTER = 8192;
    const Step steps[] = {
        {QUARTER, {}},
        {HALF - 1, {}},
        {HALF, {Down(VK_CODE_RIGHT)}},
        {HALF - 1, {}},     // between the thresholds: still turning
        {QUARTER, {}},
        {QUARTER - 1, {Up(VK_CODE_RIGHT)}},
        {HALF - 1, {}},     // the band does not start a turn
        {32767, {Down(VK_CODE_RIGHT)}},
        {-32768, {Up(VK_CODE_RIGHT), Down(VK_CODE_LEFT)}},
        {-QUARTER, {}},
        {-QUARTER + 1, {Up(VK_CODE_LEFT)}},
        {-HALF, {Down(VK_CODE_LEFT)}},
        {0, {Up(VK_CODE_LEFT)}},
    };
    PadKeys keys;
    for (const Step& step : steps) {
        keys.Read(0, PadReading{0, step.x});
        EXPECT_EQ(Drain(keys), step.events) << "stick at " << step.x;
    }
    // The d-pad and the stick together: one key, up when both let go.
    keys.Read(0, PadReading{PAD_LEFT, -32768});
    keys.Read(0, PadReading{0, -32768});
    EXPECT_EQ(Drain(keys), Events{Down(VK_CODE_LEFT)});
    keys.Read(0, PadReading{});
    EXPECT_EQ(Drain(keys), Events{Up(VK_CODE_LEFT)});
}

TEST(PadKeys, StartWithBackHeldAbandonsInsteadOfStarting)
{
    PadKeys keys;
    keys.Read(0, PadReading{PAD_BACK, 0});
    keys.Read(0, PadReading{PAD_BACK | PAD_START, 0});
    EXPECT_EQ(Drain(keys), (Events{Down(VK_CODE_MULTIPLY), Down(VK_CODE_SUBTRACT)}));
    // Start stays the minus until it is let go, whatever Back does meanwhile.
    keys.Read(0, PadReading{PAD_START, 0});
    EXPECT_EQ(Drain(keys), Events{Up(VK_CODE_MULTIPLY)});
    keys.Read(0, PadReading{});
    EXPECT_EQ(Drain(keys), Events{Up(VK_CODE_SUBTRACT)});
    // Both in one reading abandon too; Start before Back is a plain start.
    keys.Read(0, PadReading{PAD_BACK | PAD_START, 0});
    EXPECT_EQ(Drain(keys), (Events{Down(VK_CODE_MULTIPLY), Down(VK_CODE_SUBTRACT)}));
    keys.Read(0, PadReading{});
    Drain(keys);
    keys.Read(0, PadReading{PAD_START, 0});
    keys.Read(0, PadReading{PAD_START | PAD_BACK, 0});
    EXPECT_EQ(Drain(keys), (Events{Down(VK_CODE_MULTIPLY), Down(VK_CODE_ESCAPE)}));
}

TEST(PadKeys, AnyPadDrivesAndUnpluggingReleasesWhatItAloneHeld)
{
    PadKeys keys;
    keys.Read(7, PadReading{PAD_SOUTH, 0});
    keys.Read(-2, PadReading{PAD_SOUTH | PAD_RIGHT, 0});
    EXPECT_EQ(Drain(keys), (Events{Down(VK_CODE_RIGHT), Down(VK_CODE_0 + 1)}));
    keys.Remove(-2);
    EXPECT_EQ(Drain(keys), Events{Up(VK_CODE_RIGHT)});
    keys.Remove(5);  // never seen: nothing
    EXPECT_EQ(Drain(keys), Events{});
    keys.Remove(7);
    EXPECT_EQ(Drain(keys), Events{Up(VK_CODE_0 + 1)});
    // A pad plugged in again starts afresh.
    keys.Read(7, PadReading{PAD_EAST, 0});
    EXPECT_EQ(Drain(keys), Events{Down(VK_CODE_0 + 2)});
}

TEST(PadKeys, PadsBeyondTheLimitAreNotRead)
{
    PadKeys keys;
    for (int32_t id = 0; id < static_cast<int32_t>(PadKeys::MAX_PADS); ++id) {
        keys.Read(id, PadReading{});
    }
    keys.Read(100, PadReading{PAD_SOUTH, 0});
    EXPECT_EQ(Drain(keys), Events{});
    keys.Remove(0);
    keys.Read(100, PadReading{PAD_SOUTH, 0});
    EXPECT_EQ(Drain(keys), Events{Down(VK_CODE_0 + 1)});
}

TEST(PadKeys, WithoutTheFocusPadsHoldNothing)
{
    PadKeys keys;
    keys.Read(0, PadReading{PAD_LEFT | PAD_BACK, 0});
    Drain(keys);
    keys.SetFocus(false);
    EXPECT_EQ(Drain(keys), (Events{Up(VK_CODE_LEFT), Up(VK_CODE_MULTIPLY)}));
    keys.Read(0, PadReading{PAD_LEFT | PAD_BACK | PAD_EAST, 0});
    EXPECT_EQ(Drain(keys), Events{});
    keys.SetFocus(true);
    EXPECT_EQ(Drain(keys), (Events{Down(VK_CODE_LEFT), Down(VK_CODE_0 + 2), Down(VK_CODE_MULTIPLY)}));
}

}  // namespace
