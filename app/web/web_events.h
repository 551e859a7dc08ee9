// The browser page's events as the shell's event source: the page's key and
// focus events wait in a queue, and the game's quit request comes after them.
#pragma once

#include "app/shell.h"
#include "app/shell_event_queue.h"

class WebEventSource final : public ShellEventSource {
public:
    // Queues an event of the page. Held keys repeat faster than the game takes
    // events: a repeat merges into a waiting one, as the window systems do.
    void Push(const ShellEvent& event);
    bool TakeEvent(ShellEvent& event) override;

private:
    ShellEventQueue waiting;
};
