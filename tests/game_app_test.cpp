// GameApp on the headless engine: Init, the frame's update and the picture.
#include "game/game_app.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"
#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "game/game_state.h"

namespace {

int32_t screenWidth = 320;
int32_t screenHeight = 240;
void* noHandle = nullptr;
const WindowDesc desc{&noHandle, &noHandle, &noHandle, &screenWidth, &screenHeight};

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessReset();
        GameStateRestart();
        ASSERT_EQ(app.Init(), 0);
        app.Launch();
    }

    // A key message as the window procedure delivers it, then one frame.
    void Frame(uint32_t virtualKey = 0, bool down = true)
    {
        if (virtualKey != 0) {
            down ? app.input->KeyDown(KeyToSlot(virtualKey)) : app.input->KeyUp(KeyToSlot(virtualKey));
        }
        app.RunFrame();
    }

    // Every screen pixel (x, y) shows view cell (x * 26214 >> 16, y * 24029 >> 16)
    // in its palette colour. Returns the first pixel that does not, or -1.
    int32_t FirstWrongPixel() const
    {
        const Rgb565* frame = app.draw2d->GetTarget();
        for (int32_t y = 0; y < 240; ++y) {
            for (int32_t x = 0; x < 320; ++x) {
                const uint8_t cell = view[((y * 24029) >> 16) * VIEW_WIDTH + ((x * 26214) >> 16)];
                if (frame[y * 320 + x].value != cellPalette[cell]) {
                    return y * 320 + x;
                }
            }
        }
        return -1;
    }

    GameApp app{desc};
};

TEST_F(GameAppTest, InitAndTheFirstFrame)
{
    EXPECT_EQ(app.fps, 30);
    EXPECT_EQ(app.framePeriod, 33333);
    ASSERT_NE(app.frameTexture, nullptr);
    EXPECT_EQ(app.destRect.right, 320);
    EXPECT_EQ(app.destRect.bottom, 240);
    EXPECT_EQ(gameMode, MODE_TITLE_INIT);
    EXPECT_EQ(textTarget, view);

    Frame();
    EXPECT_EQ(gameMode, MODE_TITLE);
    EXPECT_EQ(grainCount, 4);
    EXPECT_EQ(app.frameTexture->storage, nullptr);  // released after the draw
    EXPECT_EQ(FirstWrongPixel(), -1);
    // White space and the black rule of view row 1 (screen rows 3 to 5).
    const Rgb565* frame = app.draw2d->GetTarget();
    EXPECT_EQ(frame[0].value, 0xFFFF);
    EXPECT_EQ(frame[4 * 320 + 100].value, 0x0000);
    EXPECT_EQ(HeadlessPresentCount(), 1);
}

TEST_F(GameAppTest, KeysStartAGameThrustAndQuit)
{
    Frame();
    Frame(VK_CODE_ESCAPE, true);
    Frame(VK_CODE_ESCAPE, false);
    EXPECT_EQ(gameMode, MODE_PLAY_INIT);  // the poll after the step asked for a game
    Frame();
    EXPECT_EQ(gameMode, MODE_PLAY);
    EXPECT_EQ(climbHeight, -57);
    Frame(VK_CODE_0 + 1, true);  // seen by this frame's poll, used by the next step
    EXPECT_EQ(grainCount, 0);
    Frame();
    EXPECT_EQ(grainCount, 5);
    EXPECT_EQ(FirstWrongPixel(), -1);

    // The rock takes whatever colour palette entry 2 holds when drawn.
    cellPalette[ROCK_PALETTE_ENTRY] = 0xF81F;
    view[40 * VIEW_WIDTH + 64] = 2;
    app.Draw();
    EXPECT_EQ(FirstWrongPixel(), -1);
    EXPECT_EQ(app.draw2d->GetTarget()[110 * 320 + 161].value, 0xF81F);

    Frame(VK_CODE_0 + 4, true);
    EXPECT_FALSE(HeadlessQuitPosted());
    Frame(VK_CODE_0 + 4, false);
    EXPECT_TRUE(HeadlessQuitPosted());
}

}  // namespace

namespace {

TEST_F(GameAppTest, EffectsAreInertAndSafeAfterQuit)
{
    EXPECT_EQ(app.soundEnabled, 0);
    EXPECT_EQ(app.soundCount, 0u);
    EXPECT_EQ(app.sounds, nullptr);
    app.soundEnabled = 1;  // still nothing to play: the list is empty
    app.PlayEffect(0, 1);
    app.PlayEffectOnFreeChannel(0);
    app.StopEffect();
    app.StopAllEffects();
    EXPECT_EQ(app.soundEnabled, 0);
    app.Quit();
    ASSERT_EQ(app.audio, nullptr);
    app.soundEnabled = 1;
    app.PlayEffect(0, 0);
    app.PlayEffectOnFreeChannel(0);
    app.StopEffect();
    app.StopAllEffects();
    EXPECT_EQ(app.soundEnabled, 0);
}

}  // namespace
