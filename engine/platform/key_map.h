// KeyToSlot: from a Windows virtual-key code to an Input key slot.
#pragma once

#include <cstdint>

// The virtual-key codes the key map names. Platforms other than Windows map
// their own key events onto these codes first.
constexpr uint32_t VK_CODE_RETURN = 13;
constexpr uint32_t VK_CODE_ESCAPE = 27;
constexpr uint32_t VK_CODE_SPACE = 32;
constexpr uint32_t VK_CODE_PRIOR = 33;  // page up
constexpr uint32_t VK_CODE_NEXT = 34;   // page down
constexpr uint32_t VK_CODE_END = 35;
constexpr uint32_t VK_CODE_HOME = 36;
constexpr uint32_t VK_CODE_LEFT = 37;
constexpr uint32_t VK_CODE_UP = 38;
constexpr uint32_t VK_CODE_RIGHT = 39;
constexpr uint32_t VK_CODE_DOWN = 40;
constexpr uint32_t VK_CODE_0 = 48;     // '0' to '9' are 48 to 57
constexpr uint32_t VK_CODE_A = 65;     // 'A' to 'Z' are 65 to 90
constexpr uint32_t VK_CODE_NUMPAD0 = 96;  // numeric-pad 0 to 9 are 96 to 105
constexpr uint32_t VK_CODE_MULTIPLY = 106;
constexpr uint32_t VK_CODE_SUBTRACT = 109;
constexpr uint32_t VK_CODE_NONE = 255;  // a key that has no code of its own

// Slot 1 to 19; Enter and every key not named in the map go to KEY_OTHER (9),
// and a numeric-pad digit shares its slot with the top-row digit. Called by the
// shell's window procedure for every key message.
int32_t KeyToSlot(uint32_t virtualKey);
