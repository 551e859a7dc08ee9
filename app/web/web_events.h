// The browser page's events as the shell's event source: the page's key and
// focus events wait in a queue, and the game's quit request comes after them.
// Gamepads give key events too, one per call, before the queue's next event;
// they hold nothing from a focus loss (their keys go up at once, ahead of the
// loss) until the return of the focus is taken from the queue.
#pragma once

#include <deque>

#include "app/pad_keys.h"
#include "app/shell.h"
#include "app/shell_event_queue.h"

class WebEventSource final : public ShellEventSource {
public:
    // Queues an event of the page. Held keys repeat faster than the game takes
    // events: a repeat merges into a waiting one, as the window systems do.
    void Push(const ShellEvent& event);
    // Queues the return of the keyboard focus, so it follows a loss that still
    // waits: the pads count again from there on. The game sees no event of it.
    void PushFocusGained();
    bool TakeEvent(ShellEvent& event) override;
    // The page's pads, as it reads them each frame step.
    PadKeys& Pads() { return pads; }

private:
    // The waiting events, cut at each return of the focus that still waits:
    // the pads count again once the events before it are taken.
    std::deque<ShellEventQueue> segments = std::deque<ShellEventQueue>(1);
    PadKeys pads;
};
