// The recorder of a run: the key downs and ups that reach the game's Input,
// each with the frame it arrives before, as an input script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// Frames count as the replay tool applies them: an event that arrives after n
// frame steps have run is listed for frame n, and applied before frame n runs.
class KeyRecorder {
public:
    // The script will be saved as scriptPath (as the player named it): the
    // replay commands in its comments read it from there.
    explicit KeyRecorder(std::string scriptPath) : scriptPath(std::move(scriptPath)) {}
    // A run kept in memory rather than in a file the player named.
    KeyRecorder() = default;

    // A key went down or up in the Input before the next frame step. A key
    // that has no script name is written as a named key that reaches the same
    // Input slot, so the replay's Input changes exactly as the game's did.
    void KeyReached(uint32_t virtualKey, bool down);
    // One frame step has run.
    void FrameRan();
    // The game asked to quit: the events so far are the whole run.
    void Close();
    // A screenshot of the picture the frames so far left on screen, noted as a
    // comment with the replay tool's command that makes the same picture under
    // the same file name.
    void NoteScreenshot(std::string_view fileName);
    int32_t FramesRun() const { return frames; }
    // The script: the heading comment line, the events and notes in order,
    // and a closing comment with the number of frames run and the replay
    // tool's command for the last picture (scriptPath and ".png").
    std::string ScriptText(std::string_view heading) const;

private:
    // The replay tool's command that runs the script for frames frames and
    // saves the picture as pngPath.
    std::string ReplayCommand(int32_t frameCount, const std::string& pngPath) const;

    std::string scriptPath;
    std::string body;
    int32_t frames = 0;
    bool closed = false;
};
