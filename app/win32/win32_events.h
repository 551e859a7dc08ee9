// The Windows message queue as the shell's event source, and the window
// procedure that turns the main window's messages into shell events.
#pragma once

#include <cstdint>

#include "app/pad_keys.h"
#include "app/shell.h"
#include "app/win32/xinput_pads.h"
#include "engine/platform/win32/windows_api.h"

// The main window's procedure: key, left-button and pointer messages and the
// loss of the keyboard focus become shell events for Win32EventSource; closing
// the window posts the quit message with exit code 0; painting does nothing.
LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Takes one message of the thread's queue per call with PeekMessage (never
// waiting), translates and dispatches it; the event is what the window
// procedure made of it, the quit request for WM_QUIT, or Other. Each call
// first polls the XInput pads (holding nothing while the thread's windows lack
// the keyboard focus); a key event of theirs is that call's event.
class Win32EventSource final : public ShellEventSource {
public:
    explicit Win32EventSource(XInputGetStateFunction getPadState = LoadXInput()) : pads(getPadState) {}
    bool TakeEvent(ShellEvent& event) override;

private:
    XInputPads pads;
    PadKeys padKeys;
};
