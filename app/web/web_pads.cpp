// The standard gamepad layout's buttons and stick into a PadReading.
#include "app/web/web_pads.h"

#include <cmath>

namespace {

struct ButtonPair {
    uint32_t standardButton;
    uint32_t padButton;
};

constexpr ButtonPair PAD_BUTTONS[] = {
    {14, PAD_LEFT}, {15, PAD_RIGHT}, {0, PAD_SOUTH}, {1, PAD_EAST}, {9, PAD_START}, {8, PAD_BACK},
};

// -1 to 1 onto the desktop's -32768 to 32767, so half way is PAD_STICK_PRESS.
int32_t StickValue(float stickX)
{
    if (std::isnan(stickX)) {
        return 0;
    }
    const float scaled = std::round(stickX * 32768.0f);
    if (scaled <= -32768.0f) {
        return -32768;
    }
    if (scaled >= 32767.0f) {
        return 32767;
    }
    return static_cast<int32_t>(scaled);
}

}  // namespace

PadReading StandardPadReading(uint32_t pressedButtons, float stickX)
{
    PadReading reading;
    for (const ButtonPair& pair : PAD_BUTTONS) {
        if (pressedButtons & (1u << pair.standardButton)) {
            reading.buttons |= pair.padButton;
        }
    }
    reading.stickX = StickValue(stickX);
    return reading;
}
