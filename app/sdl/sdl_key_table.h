// From SDL key codes to the Windows virtual-key codes that KeyToSlot reads.
#pragma once

#include <SDL.h>

#include <cstdint>

// The virtual-key code of an SDL key: cursor keys, space, Escape, Enter, the
// digits, the numeric-pad digits, star and minus, the letters and the alias
// keys (Backspace, Pause, the main row's minus) have their own; every other
// key gives VK_CODE_NONE. Called for every SDL key event.
uint32_t SdlKeyToVirtualKey(SDL_Keycode key);
