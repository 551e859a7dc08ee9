// Engine: the application base class with its lifecycle and fixed frame step.
#pragma once

#include <cstdint>

#include "engine/audio/audio_holder.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/window_desc.h"
#include "engine/render/draw2d.h"

// An optional per-frame listener, called after the draw slots of every frame.
class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void OnFrame() = 0;
};

// An application derives from Engine and supplies Init, Release and the frame
// slots. The shell constructs it, calls Init, Launch, then RunFrame once per
// loop pass, Stop, and deletes it. Everything runs on the program's one thread.
class Engine {
public:
    explicit Engine(const WindowDesc& desc);
    virtual ~Engine();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Sets up the application; 0 means success. Called by the shell.
    virtual int Init() = 0;
    // Undoes Init; called by the application's own destructor.
    virtual void Release() = 0;
    // Leaves the running state (a second call does nothing).
    virtual void Stop();
    // Re-targets the renderer and enters the running state without resetting input.
    virtual void Start();
    virtual void Update() = 0;
    virtual void AfterPresent() = 0;
    virtual void BeforeDraw() = 0;
    virtual void Draw() = 0;
    virtual void AfterDraw() = 0;

    // Target frame rate; 0 is a programming error.
    void SetFPS(int32_t rate);
    // Enters the running state once: prepares the overlay and resets the input.
    void Launch();
    int IsRunning() const { return running; }
    // The frame step: sync, update, draw slots, hook, present, end of frame.
    void RunFrame();
    // Asks the program to end; frames go on until the shell's loop sees it.
    void Quit();
    // Called by the shell one loop pass after the window lost the keyboard
    // focus or was minimised, once the keys held then were released and a
    // frame has seen them go. Returns the virtual-key code of a key the
    // application wants pressed in answer (the shell presses it in this pass
    // and releases it in the next, through the Input like any key), or
    // VK_CODE_NONE, the engine's own answer.
    virtual uint32_t OnFocusLost();

    int32_t running;
    int32_t lastTime;
    int32_t curTime;
    int32_t fps;
    int32_t framePeriod;
    ScreenHandle screen;
    int32_t width;
    int32_t height;
    FrameHook* frameHook;
    AudioHolder* audio;  // null after Quit
    Input* input;
    Draw2D* draw2d;
    int32_t measuredFps;

protected:
    // Sleeps out the rest of the frame period and measures the frame rate.
    void SyncFrame();
};
