// One replay: the real GameApp on the real Engine frame step, headless.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/rgb565.h"
#include "capture/input_script.h"

class GameApp;

// The game from program start: its state restarted, the headless clock and
// quit request reset, a GameApp constructed, initialised and launched. One
// session at a time: the game's state and the headless platform are global.
class ReplaySession {
public:
    // The game starts with this best score and its height (a kept run's
    // "start-best"); a plain script starts from 0 and 0, as the program does.
    explicit ReplaySession(int32_t startBestScore = 0, int32_t startBestHeight = 0);
    ~ReplaySession();

    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Applies the events in order (KeyToSlot, then Input::KeyDown or KeyUp),
    // moves the clock on by one frame period and runs one frame step.
    void RunFrame(const std::vector<ScriptEvent>& events);
    // The same frame without its picture: the game step and the input's end
    // of frame only. The game's state after it is the same as after RunFrame
    // (the picture is made from the state, never the other way), but for the
    // colours of the view (viewPixels) and the frame buffer, which keep the
    // last picture made.
    void StepWithoutPicture(const std::vector<ScriptEvent>& events);
    // The game asked to quit (its quit key) in a frame that has run.
    bool QuitRequested() const;
    const Rgb565* FrameBuffer() const;
    int32_t Width() const;
    int32_t Height() const;

private:
    void ApplyEvents(const std::vector<ScriptEvent>& events);

    GameApp* app;
};
