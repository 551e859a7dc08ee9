// Input: the state bits of keys and buttons as events and frames pass.
#include "engine/platform/input.h"

#include <gtest/gtest.h>

namespace {

enum class Event { Down, Up, EndFrame, Reset };

struct Step {
    Event event;
    uint8_t stateAfter;
    uint8_t repeatAfter;
};

void RunSteps(const std::vector<Step>& steps)
{
    Input input;
    for (size_t i = 0; i < steps.size(); ++i) {
        switch (steps[i].event) {
        case Event::Down: input.KeyDown(KEY_LEFT); break;
        case Event::Up: input.KeyUp(KEY_LEFT); break;
        case Event::EndFrame: input.EndFrame(); break;
        case Event::Reset: input.Reset(); break;
        }
        EXPECT_EQ(input.keyState[KEY_LEFT], steps[i].stateAfter) << "step " << i;
        EXPECT_EQ(input.keyRepeat[KEY_LEFT], steps[i].repeatAfter) << "step " << i;
    }
}

TEST(Input, AutoRepeatOneMessagePerFrame)
{
    RunSteps({
        {Event::Down, 0x03, 0},     {Event::EndFrame, 0x01, 0}, {Event::Down, 0x01, 1},
        {Event::Down, 0x05, 0},     {Event::EndFrame, 0x05, 0}, {Event::Down, 0x01, 1},
        {Event::Down, 0x05, 0},     {Event::Up, 0x08, 0},       {Event::EndFrame, 0x00, 0},
    });
}

TEST(Input, EdgeCasesOfOneSlot)
{
    // Pressed and released before one EndFrame reads as released only.
    RunSteps({{Event::Down, 0x03, 0}, {Event::Up, 0x08, 0}, {Event::EndFrame, 0x00, 0}});
    // An up for a slot that is not held changes nothing but the count.
    RunSteps({{Event::Up, 0x00, 0}});
    // Reset while held forgets the key: its up changes nothing, its next
    // auto-repeat is a fresh press.
    RunSteps({{Event::Down, 0x03, 0}, {Event::Reset, 0x00, 0}, {Event::Up, 0x00, 0},
              {Event::Down, 0x03, 0}});
    // Released is visible in exactly one frame.
    RunSteps({{Event::Down, 0x03, 0}, {Event::EndFrame, 0x01, 0}, {Event::Up, 0x08, 0},
              {Event::EndFrame, 0x00, 0}});
}

TEST(Input, AnyKeyDownFollowsTheLastKeyEvent)
{
    Input input;
    input.KeyDown(KEY_LEFT);
    input.KeyDown(KEY_RIGHT);
    EXPECT_EQ(input.anyKeyDown, 1);
    input.KeyUp(KEY_LEFT);  // cleared although KEY_RIGHT is still held
    EXPECT_EQ(input.anyKeyDown, 0);
    input.KeyUp(KEY_SPACE);  // also for a slot that was not held
    EXPECT_EQ(input.anyKeyDown, 0);
    input.KeyDown(KEY_SPACE);
    input.Reset();
    EXPECT_EQ(input.anyKeyDown, 1);  // Reset keeps it
}

TEST(Input, TwoKeysSharingTheOtherSlot)
{
    Input input;
    input.KeyDown(KEY_OTHER);  // Enter
    input.KeyDown(KEY_OTHER);  // a letter, while Enter is held
    input.KeyUp(KEY_OTHER);    // the letter goes up
    EXPECT_TRUE(input.IsReleased(KEY_OTHER));
    EXPECT_FALSE(input.IsHeld(KEY_OTHER));
    input.EndFrame();
    input.KeyDown(KEY_OTHER);  // Enter's next auto-repeat
    EXPECT_EQ(input.keyState[KEY_OTHER], KEY_HELD | KEY_PRESSED);
}

TEST(Input, MouseButtonsAndPointer)
{
    Input input;
    input.MouseMove(12, 34);
    EXPECT_EQ(input.mouseX, 12);
    EXPECT_EQ(input.mouseY, 34);
    input.MouseDown(0, 50, 60);
    EXPECT_EQ(input.buttonState[0], 0x03);
    EXPECT_EQ(input.mouseX, 50);
    input.MouseDown(0, 51, 61);
    EXPECT_EQ(input.buttonState[0], 0x01);
    input.MouseUp(0);
    EXPECT_EQ(input.buttonState[0], 0x08);
    EXPECT_EQ(input.mouseX, 51);  // MouseUp keeps the pointer
    EXPECT_EQ(input.mouseY, 61);
    input.MouseUp(0);
    EXPECT_EQ(input.buttonState[0], 0x08);
    input.EndFrame();
    EXPECT_EQ(input.buttonState[0], 0x00);
    input.MouseDown(1, 1, 1);
    input.Reset();
    EXPECT_EQ(input.buttonState[1], 0);
    EXPECT_EQ(input.mouseX, 0);
    EXPECT_EQ(input.mouseY, 0);
}

}  // namespace
