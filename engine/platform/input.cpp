// Input: key, button and pointer state with its per-frame edge bits.
#include "engine/platform/input.h"

#include <cstring>

// Turns key and mouse events into state bits that a frame can poll. The down and up calls set
// held, pressed and released bits, and EndFrame strips the one-frame ones afterwards. Reset leaves
// anyKeyDown alone, so the constructor sets it separately.
Input::Input() : anyKeyDown(0)
{
    Reset();
}

void Input::KeyDown(int32_t slot)
{
    uint8_t& state = keyState[slot];
    if (!(state & KEY_HELD)) {
        state = KEY_HELD | KEY_PRESSED;
    } else {
        state = KEY_HELD;
        // The first down only presses; the third, fifth and so on set KEY_REPEAT, and the downs
        // between clear it.
        if (++keyRepeat[slot] >= 2) {
            state |= KEY_REPEAT;
            keyRepeat[slot] = 0;
        }
    }
    anyKeyDown = 1;
}

void Input::KeyUp(int32_t slot)
{
    // An up with no recorded down, as after Reset, reports no release.
    if (keyState[slot] & KEY_HELD) {
        keyState[slot] = KEY_RELEASED;
    }
    anyKeyDown = 0;
    keyRepeat[slot] = 0;
}

void Input::MouseMove(int32_t x, int32_t y)
{
    mouseX = x;
    mouseY = y;
}

void Input::MouseDown(int32_t button, int32_t x, int32_t y)
{
    uint8_t& state = buttonState[button];
    state = (state & KEY_HELD) ? KEY_HELD : (KEY_HELD | KEY_PRESSED);
    mouseX = x;
    mouseY = y;
}

void Input::MouseUp(int32_t button)
{
    if (buttonState[button] & KEY_HELD) {
        buttonState[button] = KEY_RELEASED;
    }
}

void Input::EndFrame()
{
    // The mask is 0xF5, so held and repeat survive the frame.
    constexpr uint8_t keep = static_cast<uint8_t>(~(KEY_PRESSED | KEY_RELEASED));
    for (uint8_t& state : keyState) {
        state &= keep;
    }
    for (uint8_t& state : buttonState) {
        state &= keep;
    }
}

void Input::Reset()
{
    mouseX = 0;
    mouseY = 0;
    std::memset(keyState, 0, sizeof keyState);
    std::memset(buttonState, 0, sizeof buttonState);
    std::memset(keyRepeat, 0, sizeof keyRepeat);
}
