// The page's event queue.
#include "app/web/web_events.h"

#include "engine/platform/web/web_platform.h"

void WebEventSource::Push(const ShellEvent& event)
{
    waiting.Push(event);
}

bool WebEventSource::TakeEvent(ShellEvent& event)
{
    event = ShellEvent{};
    if (waiting.Take(event)) {
        return true;
    }
    if (WebTakeQuitRequest(event.exitCode)) {
        event.kind = ShellEventKind::Quit;
        return true;
    }
    return false;
}
