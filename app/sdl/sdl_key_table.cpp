// The SDL key table.
#include "app/sdl/sdl_key_table.h"

#include "app/key_aliases.h"
#include "engine/platform/key_map.h"

namespace {

// Turns an SDL key code into a Windows virtual-key code: top-row digits and letters by their
// offset, the other keys by a linear search of the table. A key found in neither way gives
// VK_CODE_NONE.
struct KeyPair {
    SDL_Keycode key;
    uint32_t virtualKey;
};

// The numeric-pad digits need a row each, since SDL numbers its pad 0 after pad 9 and an offset
// from SDLK_KP_0 would not work.
constexpr KeyPair KEY_TABLE[] = {
    {SDLK_LEFT, VK_CODE_LEFT},
    {SDLK_RIGHT, VK_CODE_RIGHT},
    {SDLK_UP, VK_CODE_UP},
    {SDLK_DOWN, VK_CODE_DOWN},
    {SDLK_SPACE, VK_CODE_SPACE},
    {SDLK_ESCAPE, VK_CODE_ESCAPE},
    {SDLK_RETURN, VK_CODE_RETURN},
    {SDLK_KP_ENTER, VK_CODE_RETURN},
    {SDLK_KP_MULTIPLY, VK_CODE_MULTIPLY},
    {SDLK_KP_MINUS, VK_CODE_SUBTRACT},
    {SDLK_KP_0, VK_CODE_NUMPAD0},
    {SDLK_KP_1, VK_CODE_NUMPAD0 + 1},
    {SDLK_KP_2, VK_CODE_NUMPAD0 + 2},
    {SDLK_KP_3, VK_CODE_NUMPAD0 + 3},
    {SDLK_KP_4, VK_CODE_NUMPAD0 + 4},
    {SDLK_KP_5, VK_CODE_NUMPAD0 + 5},
    {SDLK_KP_6, VK_CODE_NUMPAD0 + 6},
    {SDLK_KP_7, VK_CODE_NUMPAD0 + 7},
    {SDLK_KP_8, VK_CODE_NUMPAD0 + 8},
    {SDLK_KP_9, VK_CODE_NUMPAD0 + 9},
    {SDLK_BACKSPACE, VK_CODE_BACK},
    {SDLK_PAUSE, VK_CODE_PAUSE},
    {SDLK_MINUS, VK_CODE_OEM_MINUS},
    {SDLK_PAGEUP, VK_CODE_PRIOR},
    {SDLK_PAGEDOWN, VK_CODE_NEXT},
    {SDLK_HOME, VK_CODE_HOME},
    {SDLK_END, VK_CODE_END},
};

}  // namespace

uint32_t SdlKeyToVirtualKey(SDL_Keycode key)
{
    // Top-row digits and letters are contiguous in both code sets.
    if (key >= SDLK_0 && key <= SDLK_9) {
        return VK_CODE_0 + static_cast<uint32_t>(key - SDLK_0);
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        // SDL's letter codes are the lowercase ones, with or without Shift: SDLK_c is 2 past
        // SDLK_a and gives VK_CODE_A + 2.
        return VK_CODE_A + static_cast<uint32_t>(key - SDLK_a);
    }
    for (const KeyPair& pair : KEY_TABLE) {
        if (pair.key == key) {
            return pair.virtualKey;
        }
    }
    return VK_CODE_NONE;
}
