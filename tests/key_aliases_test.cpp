// The key alias table: what each alias stands for, and that no alias takes a
// key the key map already gives a slot of its own.
#include "app/key_aliases.h"

#include <gtest/gtest.h>

#include "engine/platform/input.h"

namespace {

TEST(KeyAliases, EachAliasReachesTheSlotOfItsKey)
{
    struct Case {
        uint32_t key;
        int32_t slot;
    };
    const Case cases[] = {
        {VK_CODE_P, KEY_STAR},          {VK_CODE_PAUSE, KEY_STAR},  {VK_CODE_OEM_MINUS, KEY_MINUS},
        {VK_CODE_BACK, KEY_MINUS},      {VK_CODE_RETURN, KEY_ESCAPE},
        // The game's own keys and keys without an alias stay what they are.
        {VK_CODE_MULTIPLY, KEY_STAR},   {VK_CODE_SUBTRACT, KEY_MINUS}, {VK_CODE_ESCAPE, KEY_ESCAPE},
        {VK_CODE_LEFT, KEY_LEFT},       {VK_CODE_0 + 1, KEY_1},     {VK_CODE_NUMPAD0 + 4, KEY_4},
        {VK_CODE_A + 14, KEY_OTHER},    {VK_CODE_SPACE, KEY_SPACE}, {VK_CODE_NONE, KEY_OTHER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyToSlot(AliasedKey(c.key)), c.slot) << "virtual key " << c.key;
    }
}

TEST(KeyAliases, OnlyKeysWithoutASlotOfTheirOwnAreAliased)
{
    ASSERT_EQ(KeyAliases().size(), 5u);
    for (const KeyAlias& alias : KeyAliases()) {
        EXPECT_EQ(KeyToSlot(alias.key), KEY_OTHER) << "alias key " << alias.key << " has a slot of its own";
        EXPECT_NE(KeyToSlot(alias.standsFor), KEY_OTHER) << "alias key " << alias.key << " reaches no game key";
        EXPECT_EQ(AliasedKey(alias.standsFor), alias.standsFor) << "alias key " << alias.key << " leads on";
    }
    // Every key outside the table is itself, whatever its code.
    for (uint32_t key = 0; key < 512; ++key) {
        bool aliased = false;
        for (const KeyAlias& alias : KeyAliases()) {
            aliased = aliased || alias.key == key;
        }
        if (!aliased) {
            EXPECT_EQ(AliasedKey(key), key);
        }
    }
}

}  // namespace
