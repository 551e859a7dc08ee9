// XInput pads into PadKeys.
#include "app/win32/xinput_pads.h"

namespace {

// Poll asks XInput about a place, turns the answer into a PadReading through the table below and
// hands it to PadKeys, keeping between calls only which places answered last and which place has
// the turn.
struct ButtonPair {
    WORD button;
    uint32_t padButton;
};

constexpr ButtonPair PAD_BUTTONS[] = {
    {XINPUT_GAMEPAD_DPAD_LEFT, PAD_LEFT}, {XINPUT_GAMEPAD_DPAD_RIGHT, PAD_RIGHT}, {XINPUT_GAMEPAD_A, PAD_SOUTH},
    {XINPUT_GAMEPAD_B, PAD_EAST},         {XINPUT_GAMEPAD_START, PAD_START},     {XINPUT_GAMEPAD_BACK, PAD_BACK},
    {XINPUT_GAMEPAD_Y, PAD_NORTH},
};

// Buttons outside the table, such as X, are dropped; the stick goes on raw, with no dead zone
// applied here.
PadReading ReadingOf(const XINPUT_GAMEPAD& gamepad)
{
    PadReading reading;
    for (const ButtonPair& pair : PAD_BUTTONS) {
        if (gamepad.wButtons & pair.button) {
            reading.buttons |= pair.padButton;
        }
    }
    reading.stickX = gamepad.sThumbLX;
    return reading;
}

}  // namespace

XInputGetStateFunction LoadXInput()
{
    for (const char* name : {"xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll"}) {
        if (HMODULE library = LoadLibraryA(name)) {
            // The exported function has exactly this type.
            return reinterpret_cast<XInputGetStateFunction>(
                reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
        }
    }
    return nullptr;
}

void XInputPads::Poll(PadKeys& keys)
{
    if (!getState) {
        return;
    }
    for (DWORD place = 0; place < XUSER_MAX_COUNT; ++place) {
        // A pad waiting in place 2 is first asked at the third poll, as the turn runs 0, 1, 2.
        if (!connected[place] && place != emptyPlaceTurn) {
            continue;
        }
        XINPUT_STATE state{};
        if (getState(place, &state) == ERROR_SUCCESS) {
            connected[place] = true;
            keys.Read(static_cast<int32_t>(place), ReadingOf(state.Gamepad));
        } else if (connected[place]) {
            // With the flag cleared, Remove runs once per unplugging and the place waits for its
            // turn again.
            connected[place] = false;
            keys.Remove(static_cast<int32_t>(place));
        }
    }
    // The turn also stops at connected places, so such a poll asks no empty one.
    emptyPlaceTurn = (emptyPlaceTurn + 1) % XUSER_MAX_COUNT;
}
