// KeyToSlot: the virtual-key map of the shell.
#include "engine/platform/key_map.h"

#include <gtest/gtest.h>

#include "engine/platform/input.h"

namespace {

// Pins the mapping from virtual-key codes to slots: named keys, both digit blocks, and the range
// of results. Codes just outside the digit blocks, such as 47, 58 and 95, must fall to KEY_OTHER.
TEST(KeyToSlot, MapsEveryNamedKey)
{
    struct Case {
        uint32_t virtualKey;
        int32_t slot;
    };
    const Case cases[] = {
        {37, KEY_LEFT},   {39, KEY_RIGHT},  {38, KEY_UP},    {40, KEY_DOWN},
        {32, KEY_SPACE},  {27, KEY_ESCAPE}, {106, KEY_STAR}, {109, KEY_MINUS},
        {13, KEY_OTHER},  {65, KEY_OTHER},  {90, KEY_OTHER}, {0, KEY_OTHER},
        {47, KEY_OTHER},  {58, KEY_OTHER},  {95, KEY_OTHER}, {107, KEY_OTHER},
        {0xFFFFFFFFu, KEY_OTHER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyToSlot(c.virtualKey), c.slot) << "virtual key " << c.virtualKey;
    }
}

TEST(KeyToSlot, TopRowAndNumericPadDigitsShareSlots)
{
    for (uint32_t digit = 0; digit <= 9; ++digit) {
        EXPECT_EQ(KeyToSlot(48 + digit), KEY_0 + static_cast<int32_t>(digit)) << digit;
        EXPECT_EQ(KeyToSlot(96 + digit), KEY_0 + static_cast<int32_t>(digit)) << digit;
    }
    // Literal slot numbers tie down the enum as well: 101 - 96 and '5' - 48 both give 5, so KEY_0
    // must be 10.
    EXPECT_EQ(KeyToSlot(101), 15);  // numeric-pad 5
    EXPECT_EQ(KeyToSlot('5'), 15);
}

TEST(KeyToSlot, NeverProducesSlotZero)
{
    // The upper bound 19 is the slot of digit 9, KEY_0 + 9.
    for (uint32_t key = 0; key < 256; ++key) {
        int32_t slot = KeyToSlot(key);
        EXPECT_GE(slot, 1) << key;
        EXPECT_LE(slot, 19) << key;
    }
}

}  // namespace
