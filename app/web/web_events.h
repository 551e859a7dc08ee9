// The browser page's events as the shell's event source: the page's key and
// focus events wait in a queue, and the game's quit request comes after them.
#pragma once

#include <deque>

#include "app/shell.h"

class WebEventSource final : public ShellEventSource {
public:
    // Queues an event of the page. A key-down that repeats the key-down waiting
    // last is dropped: held keys repeat faster than the game takes events, and
    // the window systems merge such repeats too.
    void Push(const ShellEvent& event);
    bool TakeEvent(ShellEvent& event) override;

private:
    std::deque<ShellEvent> waiting;
};
