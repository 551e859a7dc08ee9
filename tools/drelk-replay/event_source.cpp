// The script event source: a cursor over the parsed events.
#include "tools/drelk-replay/event_source.h"

void ScriptEventSource::EventsForFrame(int32_t frame, std::vector<ScriptEvent>& events)
{
    while (next < script.size() && script[next].frame == frame) {
        events.push_back(script[next]);
        ++next;
    }
}
