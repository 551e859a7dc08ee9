// The merging queue of window-system events: what waits, what merges, and the
// order in which the loop takes them.
#include "app/shell_event_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/key_map.h"

namespace {

// Pushes a whole list of events into a queue, then empties it and compares what comes out, in
// order, with the expected list. Both lists are turned into text first, so a failure shows
// readable events. The small builders below set just the fields that matter for their kind. Most
// key cases use this one key; a second key appears where merging has to stop.
constexpr uint32_t THRUST = VK_CODE_0 + 1;

ShellEvent Key(ShellEventKind kind, uint32_t virtualKey)
{
    ShellEvent event{kind};
    event.virtualKey = virtualKey;
    return event;
}
ShellEvent Down(uint32_t virtualKey = THRUST)
{
    return Key(ShellEventKind::KeyDown, virtualKey);
}
ShellEvent Up(uint32_t virtualKey = THRUST)
{
    return Key(ShellEventKind::KeyUp, virtualKey);
}
ShellEvent Pointer(ShellEventKind kind, int32_t x, int32_t y)
{
    ShellEvent event{kind};
    event.x = x;
    event.y = y;
    return event;
}
ShellEvent Move(int32_t x, int32_t y)
{
    return Pointer(ShellEventKind::MouseMove, x, y);
}

// Positions are part of the text for moves and left presses but not for a left release, so a wrong
// position there would go unnoticed.
std::string Describe(const ShellEvent& event)
{
    switch (event.kind) {
    case ShellEventKind::KeyDown:
        return "down " + std::to_string(event.virtualKey);
    case ShellEventKind::KeyUp:
        return "up " + std::to_string(event.virtualKey);
    case ShellEventKind::MouseMove:
        return "move " + std::to_string(event.x) + "," + std::to_string(event.y);
    case ShellEventKind::LeftDown:
        return "left down " + std::to_string(event.x) + "," + std::to_string(event.y);
    case ShellEventKind::LeftUp:
        return "left up";
    case ShellEventKind::FocusLost:
        return "focus lost";
    default:
        return "kind " + std::to_string(static_cast<int>(event.kind));
    }
}

TEST(ShellEventQueue, MergesRepeatsAndMovesAsTheWindowsQueueDoes)
{
    const ShellEvent focusLost{ShellEventKind::FocusLost};
    const ShellEvent leftDown = Pointer(ShellEventKind::LeftDown, 2, 2);
    const ShellEvent leftUp = Pointer(ShellEventKind::LeftUp, 4, 4);
    struct Case {
        const char* what;
        std::vector<ShellEvent> pushed;
        std::vector<ShellEvent> taken;
    };
    // In the first case five pushes leave three events: the press, one repeat that absorbs the
    // next two, and the release.
    const Case cases[] = {
        {"a held key's repeats merge into the waiting repeat, never into the press",
         {Down(), Down(), Down(), Down(), Up()},
         {Down(), Down(), Up()}},
        {"presses and releases all wait", {Down(), Up(), Down(), Up()}, {Down(), Up(), Down(), Up()}},
        {"a repeat merges across pointer moves", {Down(), Down(), Move(1, 1), Down(), Move(2, 2)},
         {Down(), Down(), Move(2, 2)}},
        {"but not across another key", {Down(), Down(), Down(VK_CODE_LEFT), Down()},
         {Down(), Down(), Down(VK_CODE_LEFT), Down()}},
        {"after a focus loss the key's next down is a press, its next a repeat",
         {Down(), focusLost, Down(), Down(), Down()},
         {Down(), focusLost, Down(), Down()}},
        {"moves merge into the latest position, never across a button",
         {Move(1, 1), Move(2, 2), leftDown, Move(3, 3), Move(4, 4), leftUp, Move(5, 5)},
         {Move(2, 2), leftDown, Move(4, 4), leftUp, Move(5, 5)}},
        {"nothing to do never waits", {ShellEvent{ShellEventKind::Other}, Down()}, {Down()}},
    };
    for (const Case& c : cases) {
        // Each case needs a new queue, because some end with the key still down, and the next
        // case's first Down would then count as a repeat.
        ShellEventQueue queue;
        for (const ShellEvent& event : c.pushed) {
            // Everything is pushed before the first Take, so events that can merge are still
            // waiting when later ones arrive.
            queue.Push(event);
        }
        std::vector<std::string> taken;
        ShellEvent event;
        // Take returns false once nothing waits, which ends the loop.
        while (queue.Take(event)) {
            taken.push_back(Describe(event));
        }
        std::vector<std::string> expected;
        for (const ShellEvent& e : c.taken) {
            expected.push_back(Describe(e));
        }
        EXPECT_EQ(taken, expected) << c.what;
    }
}

}  // namespace
