// Key aliases: further keys for the keys the game reads, so that a keyboard
// without a numeric pad can pause, abandon and start a game.
#pragma once

#include <cstdint>
#include <span>

#include "engine/platform/key_map.h"

// Windows virtual-key codes of the alias keys; other shells map their own key
// events onto these, as they do for the codes of the key map.
constexpr uint32_t VK_CODE_BACK = 8;          // Backspace
constexpr uint32_t VK_CODE_PAUSE = 19;        // Pause (Break)
constexpr uint32_t VK_CODE_P = VK_CODE_A + 15;
constexpr uint32_t VK_CODE_OEM_MINUS = 189;   // the main row's minus

// One alias: pressing key acts as pressing standsFor.
struct KeyAlias {
    uint32_t key;
    uint32_t standsFor;
};

// Every alias. No alias key has a slot of its own in the key map, so each
// keeps every key the game reads meaning what it meant.
std::span<const KeyAlias> KeyAliases();

// The key virtualKey stands for: P and Pause for the numeric-pad star, the
// main row's minus and Backspace for the numeric-pad minus, Enter for Escape;
// any other key is itself. Applied by every shell to each key down and up
// before it reaches the Input.
uint32_t AliasedKey(uint32_t virtualKey);
