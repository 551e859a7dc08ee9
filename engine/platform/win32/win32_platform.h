// What the Windows shell tells the Windows backend.
#pragma once

#include "engine/platform/win32/windows_api.h"

// The window DirectSound ties its cooperative level to. Called by the shell
// once its main window exists, before it constructs the application (whose
// Engine opens the audio device).
void Win32SetAudioWindow(HWND window);
