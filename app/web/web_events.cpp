// The page's event queue.
#include "app/web/web_events.h"

#include "engine/platform/web/web_platform.h"

void WebEventSource::Push(const ShellEvent& event)
{
    segments.back().Push(event);
    // What a pad presses after the loss must not reach the game before it.
    if (event.kind == ShellEventKind::FocusLost) {
        pads.SetFocus(false);
    }
}

void WebEventSource::PushFocusGained()
{
    segments.emplace_back();
}

bool WebEventSource::TakeEvent(ShellEvent& event)
{
    for (;;) {
        if (pads.TakeKeyEvent(event) || segments.front().Take(event)) {
            return true;
        }
        if (segments.size() == 1) {
            break;
        }
        segments.pop_front();
        pads.SetFocus(true);
    }
    event = ShellEvent{};
    if (WebTakeQuitRequest(event.exitCode)) {
        event.kind = ShellEventKind::Quit;
        return true;
    }
    return false;
}
