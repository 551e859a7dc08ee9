// Merging of repeats and pointer moves in the waiting events.
#include "app/shell_event_queue.h"

// Keeps events in arrival order while folding floods of key repeats and pointer moves into entries
// that already wait. Push uses keysDown to tell a repeat from a press, then asks MergesRepeat or
// MergesMove whether a waiting entry absorbs the event, and Take removes from the front. keysDown
// follows what was pushed, not what was taken.
bool ShellEventQueue::MergesRepeat(uint32_t virtualKey) const
{
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        if (it->event.kind != ShellEventKind::MouseMove) {
            // The newest entry that is not a move decides. With a repeat of A and then a press of
            // B waiting, another repeat of A is queued behind B.
            return it->repeat && it->event.virtualKey == virtualKey;
        }
    }
    return false;
}

bool ShellEventQueue::MergesMove(const ShellEvent& move)
{
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        const ShellEventKind kind = it->event.kind;
        if (kind == ShellEventKind::LeftDown || kind == ShellEventKind::LeftUp) {
            return false;
        }
        if (kind == ShellEventKind::MouseMove) {
            // Overwritten in place: move to 10, key down, move to 20 becomes move to 20, key down.
            it->event = move;
            return true;
        }
    }
    return false;
}

void ShellEventQueue::Push(const ShellEvent& event)
{
    bool repeat = false;
    switch (event.kind) {
    case ShellEventKind::Other:
        return;
    case ShellEventKind::KeyDown:
    case ShellEventKind::KeyUp:
        if (event.virtualKey < keysDown.size()) {
            repeat = event.kind == ShellEventKind::KeyDown && keysDown.test(event.virtualKey);
            keysDown.set(event.virtualKey, event.kind == ShellEventKind::KeyDown);
        }
        if (repeat && MergesRepeat(event.virtualKey)) {
            return;
        }
        break;
    case ShellEventKind::MouseMove:
        if (MergesMove(event)) {
            return;
        }
        break;
    case ShellEventKind::FocusLost:
        keysDown.reset();  // the loop releases what is held: the next down is a press
        break;
    default:
        break;
    }
    waiting.push_back({event, repeat});
}

bool ShellEventQueue::Take(ShellEvent& event)
{
    if (waiting.empty()) {
        return false;
    }
    event = waiting.front().event;
    waiting.pop_front();
    return true;
}
