// The browser's standard gamepad layout into the desktop's pad readings: the
// buttons the game uses, others ignored, and the stick's scale, so half way
// and a quarter way are the desktop's thresholds, with whatever the browser
// reports out of range (or not a number) held to the range.
#include "app/web/web_pads.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr uint32_t Bit(uint32_t standardButton) { return 1u << standardButton; }

TEST(StandardPadReading, TheButtonsTheGameUsesAndNoOthers)
{
    struct Case {
        uint32_t pressed;
        uint32_t buttons;
    };
    const Case cases[] = {
        {Bit(0), PAD_SOUTH},
        {Bit(1), PAD_EAST},
        {Bit(8), PAD_BACK},
        {Bit(9), PAD_START},
        {Bit(14), PAD_LEFT},
        {Bit(15), PAD_RIGHT},
        {Bit(0) | Bit(8) | Bit(15), PAD_SOUTH | PAD_BACK | PAD_RIGHT},
        {Bit(2) | Bit(3) | Bit(12) | Bit(13) | Bit(16) | Bit(31), 0},  // other faces, d-pad up and down, home
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StandardPadReading(c.pressed, 0.0f).buttons, c.buttons) << "pressed " << std::hex << c.pressed;
    }
}

TEST(StandardPadReading, TheStickOnTheDesktopsScale)
{
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        float stickX;
        int32_t expected;
    };
    const Case cases[] = {
        {0.0f, 0},
        {0.5f, PAD_STICK_PRESS},
        {-0.5f, -PAD_STICK_PRESS},
        {0.25f, PAD_STICK_RELEASE},
        {-0.25f, -PAD_STICK_RELEASE},
        {1.0f, 32767},
        {-1.0f, -32768},
        {1.5f, 32767},
        {-7.0f, -32768},
        {INF, 32767},
        {-INF, -32768},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StandardPadReading(0, c.stickX).stickX, c.expected) << "stick at " << c.stickX;
    }
}

}  // namespace
