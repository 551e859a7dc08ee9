// The key alias table.
#include "app/key_aliases.h"

namespace {

constexpr KeyAlias KEY_ALIASES[] = {
    {VK_CODE_P, VK_CODE_MULTIPLY},         // pause; held with minus: abandon
    {VK_CODE_PAUSE, VK_CODE_MULTIPLY},
    {VK_CODE_OEM_MINUS, VK_CODE_SUBTRACT},  // with star: abandon
    {VK_CODE_BACK, VK_CODE_SUBTRACT},
    {VK_CODE_RETURN, VK_CODE_ESCAPE},       // start; leave the game-over screen
};

}  // namespace

std::span<const KeyAlias> KeyAliases()
{
    return KEY_ALIASES;
}

uint32_t AliasedKey(uint32_t virtualKey)
{
    for (const KeyAlias& alias : KEY_ALIASES) {
        if (alias.key == virtualKey) {
            return alias.standsFor;
        }
    }
    return virtualKey;
}
