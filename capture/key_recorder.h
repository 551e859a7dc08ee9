// The recorder of a run: the key downs and ups that reach the game's Input,
// each with the frame it arrives before, as an input script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Frames count as the replay tool applies them: an event that arrives after n
// frame steps have run is listed for frame n, and applied before frame n runs.
class KeyRecorder {
public:
    // A key went down or up in the Input before the next frame step. A key
    // that has no script name is written as a named key that reaches the same
    // Input slot, so the replay's Input changes exactly as the game's did.
    void KeyReached(uint32_t virtualKey, bool down);
    // One frame step has run.
    void FrameRan();
    // The game asked to quit: the events so far are the whole run.
    void Close();
    // A screenshot of the picture the frames so far left on screen, noted as a
    // comment with the replay tool's command for the same picture.
    void NoteScreenshot(std::string_view fileName);
    int32_t FramesRun() const { return frames; }
    // The script: the heading comment line, the events and notes in order,
    // and a closing comment with the number of frames run.
    std::string ScriptText(std::string_view heading) const;

private:
    std::string body;
    int32_t frames = 0;
    bool closed = false;
};
