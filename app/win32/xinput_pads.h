// Gamepads on Windows: XInput, loaded at run time and polled once per loop pass.
#pragma once

#include <array>

#include "app/pad_keys.h"
#include "engine/platform/win32/windows_api.h"

#include <xinput.h>

// XInputGetState as the system's XInput DLL exports it.
using XInputGetStateFunction = DWORD(WINAPI*)(DWORD userIndex, XINPUT_STATE* state);

// XInputGetState of the first XInput DLL the system has (1.4, 1.3, then 9.1.0),
// or null when it has none, and the game plays without pads. Loaded rather
// than linked, so the program imports no DLL that a system may lack; the DLL
// stays loaded for the program's life.
XInputGetStateFunction LoadXInput();

// The four XInput pad places, read into PadKeys.
class XInputPads {
public:
    // getState may be null: then there are no pads.
    explicit XInputPads(XInputGetStateFunction getState) : getState(getState) {}
    // Reads every connected pad, and one empty place in turn (asking an empty
    // place is slow), so a pad plugged in counts within four calls. A pad that
    // stops answering is unplugged. Called once per loop pass.
    void Poll(PadKeys& keys);

private:
    XInputGetStateFunction getState;
    std::array<bool, XUSER_MAX_COUNT> connected{};
    DWORD emptyPlaceTurn = 0;
};
