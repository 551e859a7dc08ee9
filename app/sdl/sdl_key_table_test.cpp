// The SDL key table: SDL keys reach the Input slots their Windows keys reach.
#include "app/sdl/sdl_key_table.h"

#include <gtest/gtest.h>

#include "app/key_aliases.h"
#include "engine/platform/input.h"
#include "engine/platform/key_map.h"

namespace {

// Checks the key table from SDL key to Input slot, with and without the alias step, and then the
// virtual-key codes themselves. The slot tests chain SdlKeyToVirtualKey with KeyToSlot, so a wrong
// code shows up as a wrong slot.
TEST(SdlKeyTable, KeysReachTheirSlots)
{
    struct Case {
        SDL_Keycode key;
        int32_t slot;
    };
    // The slots written as numbers are 10 plus the digit, so SDLK_5 and SDLK_KP_5 both expect 15.
    // Enter expects KEY_OTHER because no alias is applied here.
    const Case cases[] = {
        {SDLK_LEFT, KEY_LEFT},       {SDLK_RIGHT, KEY_RIGHT},    {SDLK_UP, KEY_UP},
        {SDLK_DOWN, KEY_DOWN},       {SDLK_SPACE, KEY_SPACE},    {SDLK_ESCAPE, KEY_ESCAPE},
        {SDLK_KP_MULTIPLY, KEY_STAR}, {SDLK_KP_MINUS, KEY_MINUS},
        {SDLK_5, 15},                {SDLK_KP_5, 15},            {SDLK_0, KEY_0},
        {SDLK_KP_0, KEY_0},          {SDLK_9, KEY_9},            {SDLK_KP_9, KEY_9},
        {SDLK_1, 11},                {SDLK_2, 12},               {SDLK_4, 14},
        {SDLK_RETURN, KEY_OTHER},    {SDLK_a, KEY_OTHER},        {SDLK_q, KEY_OTHER},
        // Not in the table: the top-row minus and star, function and modifier keys.
        {SDLK_MINUS, KEY_OTHER},     {SDLK_ASTERISK, KEY_OTHER}, {SDLK_F1, KEY_OTHER},
        {SDLK_LSHIFT, KEY_OTHER},    {SDLK_KP_PLUS, KEY_OTHER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyToSlot(SdlKeyToVirtualKey(c.key)), c.slot) << SDL_GetKeyName(c.key);
    }
}

// Puts AliasedKey between the two lookups: Enter, which reaches KEY_OTHER without it, now has to
// reach KEY_ESCAPE.
TEST(SdlKeyTable, AliasKeysReachTheSlotsOfTheKeysTheyStandFor)
{
    struct Case {
        SDL_Keycode key;
        int32_t slot;
    };
    const Case cases[] = {
        {SDLK_p, KEY_STAR},       {SDLK_PAUSE, KEY_STAR},      {SDLK_MINUS, KEY_MINUS},
        {SDLK_BACKSPACE, KEY_MINUS}, {SDLK_RETURN, KEY_ESCAPE}, {SDLK_KP_ENTER, KEY_ESCAPE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyToSlot(AliasedKey(SdlKeyToVirtualKey(c.key))), c.slot) << SDL_GetKeyName(c.key);
    }
}

TEST(SdlKeyTable, LettersAndDigitsKeepTheirWindowsCodes)
{
    for (SDL_Keycode key = SDLK_a; key <= SDLK_z; ++key) {
        // Compared with character literals instead of the VK_CODE names, so a wrong value in those
        // constants fails too.
        EXPECT_EQ(SdlKeyToVirtualKey(key), 'A' + static_cast<uint32_t>(key - SDLK_a)) << SDL_GetKeyName(key);
    }
    // Listed in digit order so that the index is the digit; SDL's own pad codes run from 1 to 9
    // and then 0.
    const SDL_Keycode pad[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                               SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
    for (uint32_t digit = 0; digit <= 9; ++digit) {
        EXPECT_EQ(SdlKeyToVirtualKey(SDLK_0 + static_cast<SDL_Keycode>(digit)), '0' + digit);
        EXPECT_EQ(SdlKeyToVirtualKey(pad[digit]), VK_CODE_NUMPAD0 + digit);
    }
}

}  // namespace
