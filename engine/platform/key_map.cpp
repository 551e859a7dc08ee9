// KeyToSlot: the shell's key map.
#include "engine/platform/key_map.h"

#include "engine/platform/input.h"

// Turns a key code into a slot by exact match, then by two digit ranges; a code matching neither
// still gets a slot.
int32_t KeyToSlot(uint32_t virtualKey)
{
    switch (virtualKey) {
    case VK_CODE_LEFT: return KEY_LEFT;
    case VK_CODE_RIGHT: return KEY_RIGHT;
    case VK_CODE_UP: return KEY_UP;
    case VK_CODE_DOWN: return KEY_DOWN;
    case VK_CODE_SPACE: return KEY_SPACE;
    case VK_CODE_ESCAPE: return KEY_ESCAPE;
    case VK_CODE_MULTIPLY: return KEY_STAR;
    case VK_CODE_SUBTRACT: return KEY_MINUS;
    default: break;
    }
    if (virtualKey >= VK_CODE_0 && virtualKey <= VK_CODE_0 + 9) {
        // The ten digit slots must be consecutive from KEY_0: code 55 gives KEY_0 + 7.
        return KEY_0 + static_cast<int32_t>(virtualKey - VK_CODE_0);
    }
    if (virtualKey >= VK_CODE_NUMPAD0 && virtualKey <= VK_CODE_NUMPAD0 + 9) {
        // Code 103 gives KEY_0 + 7 as well.
        return KEY_0 + static_cast<int32_t>(virtualKey - VK_CODE_NUMPAD0);
    }
    return KEY_OTHER;
}
