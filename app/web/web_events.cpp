// The page's event queue.
#include "app/web/web_events.h"

#include "engine/platform/web/web_platform.h"

void WebEventSource::Push(const ShellEvent& event)
{
    const bool repeatsLast = !waiting.empty() && event.kind == ShellEventKind::KeyDown &&
                             !waiting.back().focusGained && waiting.back().event.kind == ShellEventKind::KeyDown &&
                             waiting.back().event.virtualKey == event.virtualKey;
    if (!repeatsLast) {
        waiting.push_back(Waiting{event, false});
    }
    // What a pad presses after the loss must not reach the game before it.
    if (event.kind == ShellEventKind::FocusLost) {
        pads.SetFocus(false);
    }
}

void WebEventSource::PushFocusGained()
{
    waiting.push_back(Waiting{ShellEvent{}, true});
}

bool WebEventSource::TakeEvent(ShellEvent& event)
{
    for (;;) {
        if (pads.TakeKeyEvent(event)) {
            return true;
        }
        if (waiting.empty()) {
            break;
        }
        const Waiting next = waiting.front();
        waiting.pop_front();
        if (next.focusGained) {
            pads.SetFocus(true);
            continue;
        }
        event = next.event;
        return true;
    }
    event = ShellEvent{};
    if (WebTakeQuitRequest(event.exitCode)) {
        event.kind = ShellEventKind::Quit;
        return true;
    }
    return false;
}
