// The recorder of a run.
#include "capture/key_recorder.h"

#include "capture/input_script.h"
#include "engine/platform/key_map.h"

namespace {

// Virtual-key codes are below 256 on every platform.
constexpr uint32_t VIRTUAL_KEY_COUNT = 256;

// Function keys, Shift and the like have no script name; all of them reach
// KEY_OTHER, as the code of Enter does, and the game reads nothing from that
// slot.
std::string RecordedName(uint32_t virtualKey)
{
    std::string name = ScriptKeyName(virtualKey);
    if (!name.empty()) {
        return name;
    }
    const int32_t slot = KeyToSlot(virtualKey);
    for (uint32_t named = 0; named < VIRTUAL_KEY_COUNT; ++named) {
        name = ScriptKeyName(named);
        if (!name.empty() && KeyToSlot(named) == slot) {
            return name;
        }
    }
    return ScriptKeyName(VK_CODE_RETURN);
}

}  // namespace

void KeyRecorder::KeyReached(uint32_t virtualKey, bool down)
{
    if (closed) {
        return;
    }
    body += std::to_string(frames) + (down ? " down " : " up ") + RecordedName(virtualKey) + "\n";
}

void KeyRecorder::FrameRan()
{
    if (!closed) {
        ++frames;
    }
}

void KeyRecorder::Close()
{
    closed = true;
}

void KeyRecorder::NoteScreenshot(std::string_view fileName)
{
    if (closed) {
        return;
    }
    body += "# screenshot " + std::string(fileName) + ": drelk-replay --frames " + std::to_string(frames) +
            " --png\n";
}

std::string KeyRecorder::ScriptText(std::string_view heading) const
{
    return "# " + std::string(heading) + "\n" + body + "# " + std::to_string(frames) +
           " frames ran; drelk-replay --frames " + std::to_string(frames) + " ends at the same picture\n";
}
