// PollControls: key slots into the control word, the start and quit keys.
#include "game/controls.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/game_state.h"

namespace {

// Feeds key slots straight into the engine's input and runs whole frames, each of which polls once
// through Update. The tests then read the control word and the game mode that the poll left
// behind. What a poll reports depends on the one before it, so the order of key changes and
// RunFrame calls is part of each test.
int32_t screenWidth = 320;
int32_t screenHeight = 240;
void* noHandle = nullptr;
// Holds addresses, not values, so the variables it points to live at namespace scope beside it.
const WindowDesc desc{&noHandle, &noHandle, &noHandle, &screenWidth, &screenHeight};

// An application whose frame does nothing but poll, so that each RunFrame shows
// the control word one poll builds.
class PollingApp : public Engine {
public:
    PollingApp() : Engine(desc) {}
    // Release is called here because a virtual call from Engine's own destructor would no longer
    // reach this class's override.
    ~PollingApp() override { Release(); }
    int Init() override
    {
        SetFPS(30);
        return 0;
    }
    void Release() override {}
    void Update() override { PollControls(*this); }
    void AfterPresent() override {}
    void BeforeDraw() override {}
    void Draw() override {}
    void AfterDraw() override {}
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessReset();
        GameStateRestart();
        app.Init();
        app.Launch();
    }

    PollingApp app;
};

TEST_F(ControlsTest, EachSlotSetsItsBitHeldAndOnceNewlyPressed)
{
    const struct {
        int32_t slot, bit;
    } cases[] = {
        {KEY_RIGHT, CTL_RIGHT}, {KEY_LEFT, CTL_LEFT}, {KEY_DOWN, CTL_DOWN},   {KEY_UP, CTL_UP},
        {KEY_2, CTL_BUTTON2},   {KEY_1, CTL_BUTTON1}, {KEY_MINUS, CTL_MINUS}, {KEY_STAR, CTL_STAR},
    };
    for (const auto& c : cases) {
        app.input->KeyDown(c.slot);
        app.RunFrame();
        // The low byte holds the keys that are down, and the same bit shifted up by 8 marks a new
        // press. The second poll finds the key still down and drops the upper bit.
        EXPECT_EQ(controls, c.bit | (c.bit << 8)) << "slot " << c.slot;
        app.RunFrame();
        EXPECT_EQ(controls, c.bit) << "slot " << c.slot;
        app.input->KeyUp(c.slot);
        app.RunFrame();
        EXPECT_EQ(controls, 0) << "slot " << c.slot;
    }
    // Keys the game does not map leave the word alone.
    app.input->KeyDown(KEY_SPACE);
    app.input->KeyDown(KEY_OTHER);
    app.RunFrame();
    EXPECT_EQ(controls, 0);
}

TEST_F(ControlsTest, KeysTogether)
{
    app.input->KeyDown(KEY_LEFT);
    app.RunFrame();
    app.input->KeyDown(KEY_RIGHT);
    app.RunFrame();
    // Left was already held: only right is new.
    EXPECT_EQ(controls, CTL_LEFT | CTL_RIGHT | (CTL_RIGHT << 8));
    app.input->KeyDown(KEY_1);
    app.input->KeyDown(KEY_2);
    app.RunFrame();
    // Left and right are still down, so the word is masked first. Comparing with the whole mask
    // requires each of its bits, where a nonzero test would accept one.
    EXPECT_EQ(controls & CTL_THRUST, CTL_THRUST);
}

TEST_F(ControlsTest, AKeyDownAndUpBetweenTwoPollsIsNotSeen)
{
    app.input->KeyDown(KEY_STAR);
    app.input->KeyUp(KEY_STAR);
    // Both changes come before this single poll, which finds the slot up again.
    app.RunFrame();
    EXPECT_EQ(controls, 0);
}

TEST_F(ControlsTest, ReleasingTheStartKey)
{
    const struct {
        int32_t mode, wantMode;
    } cases[] = {
        {MODE_TITLE, MODE_PLAY_INIT},
        {MODE_PLAY, MODE_PLAY},
        {MODE_PAUSED, MODE_PAUSED},
    };
    for (const auto& c : cases) {
        // Set for each case, since the title case leaves the mode at MODE_PLAY_INIT.
        gameMode = c.mode;
        app.input->KeyDown(KEY_ESCAPE);
        app.RunFrame();
        EXPECT_EQ(controls & CTL_START, 0);
        EXPECT_EQ(gameMode, c.mode);  // acts on release only
        app.input->KeyUp(KEY_ESCAPE);
        app.RunFrame();
        EXPECT_EQ(controls, CTL_START) << "mode " << c.mode;
        EXPECT_EQ(gameMode, c.wantMode);
        app.RunFrame();
        EXPECT_EQ(controls, 0);  // for one frame only
    }
}

TEST_F(ControlsTest, ReleasingTheQuitKeyEndsTheProgram)
{
    // Quitting is checked in the middle of a game: holding the key does nothing, and its release
    // posts the quit with code 0.
    gameMode = MODE_PLAY;
    app.input->KeyDown(KEY_4);
    app.RunFrame();
    EXPECT_FALSE(HeadlessQuitPosted());
    app.input->KeyUp(KEY_4);
    app.RunFrame();
    EXPECT_TRUE(HeadlessQuitPosted());
    EXPECT_EQ(HeadlessQuitCode(), 0);
}

}  // namespace
