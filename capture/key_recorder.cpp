// The recorder of a run.
#include "capture/key_recorder.h"

#include <algorithm>
#include <cctype>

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

#ifdef _WIN32
constexpr std::string_view PLAIN_PUNCTUATION = "\\/._-+:,@";
#else
constexpr std::string_view PLAIN_PUNCTUATION = "/._-+:,@";
#endif

// The path as one word of the command line a player pastes it into: as it is
// when nothing in it is special, else quoted. Windows names hold no quote and
// no control character; on POSIX systems a control character, which would
// break the comment line, is left outside the quotes as the pattern ?, which
// matches it.
std::string ShellWord(const std::string& path)
{
    const bool plain = !path.empty() && std::all_of(path.begin(), path.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || PLAIN_PUNCTUATION.find(c) != std::string_view::npos;
    });
    if (plain) {
        return path;
    }
#ifdef _WIN32
    return "\"" + path + "\"";
#else
    std::string quoted = "'";
    for (char c : path) {
        if (c == '\'') {
            quoted += "'\\''";
        } else if (std::iscntrl(static_cast<unsigned char>(c))) {
            quoted += "'?'";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
#endif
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
    const std::string name(fileName);
    body += "# screenshot " + name + ": " + ReplayCommand(frames, name) + "\n";
}

std::string KeyRecorder::ScriptText(std::string_view heading) const
{
    return "# " + std::string(heading) + "\n" + body + "# " + std::to_string(frames) +
           " frames ran; the last picture: " + ReplayCommand(frames, scriptPath + ".png") + "\n";
}

std::string KeyRecorder::ReplayCommand(int32_t frameCount, const std::string& pngPath) const
{
    return "drelk-replay --input " + ShellWord(scriptPath) + " --frames " + std::to_string(frameCount) +
           " --png " + ShellWord(pngPath);
}
