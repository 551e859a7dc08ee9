// Input scripts of the replay tool: any bytes give events or a line error.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/engine_assert.h"
#include "tools/drelk-replay/input_script.h"

// Treats the input bytes as a script and holds both outcomes to their promises: accepted events
// have key codes within bounds, and a refusal names a line counted from 1 with a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEvent> events;
    ScriptError error;
    if (ParseInputScript(text, events, error)) {
        // Starting at 0 also rules out a negative first frame; equal neighbours pass.
        int32_t lastFrame = 0;
        for (const ScriptEvent& event : events) {
            TOVI_ASSERT(event.frame >= lastFrame);
            TOVI_ASSERT(event.virtualKey >= 13 && event.virtualKey <= 109);
            lastFrame = event.frame;
        }
    } else {
        TOVI_ASSERT(error.line >= 1 && !error.message.empty());
    }
    return 0;
}
