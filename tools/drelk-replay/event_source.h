// Where a replay's key events come from: a script or a generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "capture/input_script.h"

// Hands out the events of each frame, asked for frame 0, 1, 2 ... in order.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Appends the events to apply before this frame runs, in their order.
    virtual void EventsForFrame(int32_t frame, std::vector<ScriptEvent>& events) = 0;
};

// The events of a parsed script.
class ScriptEventSource final : public EventSource {
public:
    explicit ScriptEventSource(const std::vector<ScriptEvent>& script) : script(script) {}
    void EventsForFrame(int32_t frame, std::vector<ScriptEvent>& events) override;

private:
    const std::vector<ScriptEvent>& script;
    size_t next = 0;
};
