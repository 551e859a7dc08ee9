// The page's event queue.
#include "app/web/web_events.h"

#include "engine/platform/web/web_platform.h"

void WebEventSource::Push(const ShellEvent& event)
{
    const bool repeatsLast = !waiting.empty() && event.kind == ShellEventKind::KeyDown &&
                             waiting.back().kind == ShellEventKind::KeyDown &&
                             waiting.back().virtualKey == event.virtualKey;
    if (!repeatsLast) {
        waiting.push_back(event);
    }
}

bool WebEventSource::TakeEvent(ShellEvent& event)
{
    event = ShellEvent{};
    if (!waiting.empty()) {
        event = waiting.front();
        waiting.pop_front();
        return true;
    }
    if (WebTakeQuitRequest(event.exitCode)) {
        event.kind = ShellEventKind::Quit;
        return true;
    }
    return false;
}
