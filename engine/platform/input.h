// Input: the keyboard and mouse state an application reads during a frame.
#pragma once

#include <cstdint>

// Key slots; KeyToSlot maps the platform's key codes onto them.
enum KeySlot : int32_t {
    KEY_LEFT = 1,
    KEY_RIGHT = 2,
    KEY_UP = 3,
    KEY_DOWN = 4,
    KEY_SPACE = 5,
    KEY_ESCAPE = 6,
    KEY_STAR = 7,
    KEY_MINUS = 8,
    KEY_OTHER = 9,
    KEY_0 = 10,
    KEY_1 = 11,
    KEY_2 = 12,
    KEY_3 = 13,
    KEY_4 = 14,
    KEY_5 = 15,
    KEY_6 = 16,
    KEY_7 = 17,
    KEY_8 = 18,
    KEY_9 = 19,
};

constexpr int32_t INPUT_KEY_SLOTS = 20;
constexpr int32_t INPUT_BUTTONS = 3;

// State bits of a key slot or a mouse button.
constexpr uint8_t KEY_HELD = 0x01;
constexpr uint8_t KEY_PRESSED = 0x02;   // a down while not held; cleared by EndFrame
constexpr uint8_t KEY_REPEAT = 0x04;    // every second repeated down; kept by EndFrame
constexpr uint8_t KEY_RELEASED = 0x08;  // an up while held; cleared by EndFrame

// Written by the shell's window procedure between frames, read by the
// application's Update; slots are 0 to 19 and buttons 0 to 2 (not range-checked).
struct Input {
    uint8_t keyState[INPUT_KEY_SLOTS];
    uint8_t keyRepeat[INPUT_KEY_SLOTS];
    uint8_t anyKeyDown;
    uint8_t buttonState[INPUT_BUTTONS];
    int32_t mouseX;
    int32_t mouseY;

    Input();

    // A key of this slot went down; auto-repeat arrives as further downs.
    void KeyDown(int32_t slot);
    // A key of this slot went up.
    void KeyUp(int32_t slot);
    void MouseMove(int32_t x, int32_t y);
    void MouseDown(int32_t button, int32_t x, int32_t y);
    void MouseUp(int32_t button);
    // Clears the one-frame bits (pressed, released) of every slot and button.
    void EndFrame();
    // Forgets every key, button, repeat count and the pointer; anyKeyDown stays.
    void Reset();

    bool IsHeld(int32_t slot) const { return (keyState[slot] & KEY_HELD) != 0; }
    bool IsReleased(int32_t slot) const { return (keyState[slot] & KEY_RELEASED) != 0; }
};
