// The main window's size and mode on Windows, beyond what the game sees:
// fullscreen on F11 and Alt+Enter, and the client's size on monitors of higher
// density.
#pragma once

#include <cstdint>

#include "engine/platform/win32/windows_api.h"

// The whole-number factor the window's client opens at on its monitor: the
// monitor's DPI over 96, rounded down, no larger than its work area holds
// (WindowFactorForDensity). Remembered as the factor in force. Called by the
// shell once the window exists.
int32_t Win32ChooseWindowFactor(HWND window);

// Takes the main window's messages that are not the game's business. F11 and
// Alt+Enter toggle borderless fullscreen on the window's monitor (their key
// messages never become shell events; Alt+Enter's character message is taken
// too, so the system does not beep). WM_DPICHANGED gives the client its size in
// picture pixels at the new monitor's factor. Returns true when the message was
// handled, with the window procedure's result in result. Called first by the
// window procedure.
bool TakeWindowModeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
