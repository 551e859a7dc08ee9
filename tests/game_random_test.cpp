// GameRandom: the stated first draws from the program-start state.
#include <gtest/gtest.h>

#include "game/game_random.h"
#include "game/game_state.h"

namespace {

TEST(GameRandomTest, FirstDrawsAfterProgramStart)
{
    GameStateRestart();
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int32_t value : expected) {
        EXPECT_EQ(GameRandom(), value);
    }
    // state = state * 214013 + 2531011, five times from 1.
    uint32_t state = 1;
    for (int i = 0; i < 5; ++i) {
        state = state * 214013u + 2531011u;
    }
    EXPECT_EQ(gameRandomState, state);
}

}  // namespace
