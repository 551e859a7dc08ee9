// The shell's platform-neutral part: the message loop that interleaves one
// window-system event with one engine frame, and the routing of key and mouse
// events into the application's Input. A platform supplies the window and an
// event source (app/sdl, app/win32).
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "capture/run.h"
#include "engine/core/engine.h"

// The size of the window's picture, fixed for the whole program.
constexpr int32_t ScreenWidth = 320;
constexpr int32_t ScreenHeight = 240;

// One event of the window system, as the shell sees it.
enum class ShellEventKind {
    Other,      // taken, but nothing for the shell to do
    KeyDown,    // virtualKey went down, or repeats
    KeyUp,      // virtualKey went up
    MouseMove,  // pointer at (x, y)
    LeftDown,   // left button down at (x, y)
    LeftUp,     // left button up
    FocusLost,  // the window no longer receives the keyboard
    Screenshot, // the screenshot key went down; it never reaches the Input
    FileDropped,  // a file was dropped on the window: path
    Quit,       // the quit request, with its exit code
};

struct ShellEvent {
    ShellEventKind kind = ShellEventKind::Other;
    uint32_t virtualKey = 0;  // a Windows virtual-key code (key_map.h)
    int32_t x = 0;            // client coordinates, already taken as unsigned 16-bit
    int32_t y = 0;
    int32_t exitCode = 0;
    std::string path = {};  // FileDropped: the file
};

// The window system's queue as the loop reads it.
class ShellEventSource {
public:
    virtual ~ShellEventSource() = default;
    // Takes the next waiting event, if any, without ever waiting for one.
    virtual bool TakeEvent(ShellEvent& event) = 0;
};

// Watches a run for what the player asked to keep (app/run_capture.h): every
// key that reaches the Input, every frame step, the screenshot key.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void KeyReached(uint32_t virtualKey, bool down) = 0;
    virtual void FrameRan(const Engine& app) = 0;
    virtual void ScreenshotAsked(const Engine& app) = 0;
    // The run so far is dropped: the game goes on as a new run whose keys and
    // frames the observer is about to be told again from program start, with
    // this best score at the start (a take-over in the theatre).
    virtual void RunRestarted(int32_t /*startBestScore*/, int32_t /*startBestHeight*/) {}
    // Whether the observer takes a window event for itself (a table shown
    // over the picture takes the keys); a taken event never reaches the Input.
    virtual bool TakesEvent(const ShellEvent&) { return false; }
    // The screenshot key, for a picture that is not of this run (a frame the
    // theatre shows): kept, but not noted in the run.
    virtual void PictureAsked(const Engine& /*app*/) {}
    // A run the player picked to watch (an entry of a table the observer
    // shows), and the frame to show it paused at; each pick is taken once.
    virtual bool TakeRunToWatch(RecordedRun& /*run*/, int32_t& /*atFrame*/) { return false; }
};

class EventRouter;

// A part of the program that takes the loop's passes from the game while it
// is open (the theatre).
class LoopMode {
public:
    virtual ~LoopMode() = default;
    // Sees the pass's event (null when none came; never the quit request)
    // before the game does. Returns true when it ran the pass itself: the
    // event is used up and the game runs no frame in this pass.
    virtual bool TakePass(Engine& app, EventRouter& router, const ShellEvent* event) = 0;
    // Opens the run at the next pass: paused at frame atFrame when it is 0 or
    // more, else playing from frame 0.
    virtual void OpenAtNextPass(RecordedRun run, int32_t atFrame) = 0;
};

// Routes key and mouse events into an Input the way the window procedure does,
// each key as the key its alias stands for (key_aliases.h), and remembers
// which keys are held so that losing the focus can release them.
class EventRouter {
public:
    explicit EventRouter(Input& input, RunObserver* observer = nullptr) : input(input), observer(observer) {}
    // Applies one event; Quit and Other change nothing here.
    void Route(const ShellEvent& event);
    // The one place where a key reaches the Input: every key down and up the
    // shell makes, whatever its source, passes here.
    void SendKey(uint32_t virtualKey, bool down);

private:
    Input& input;
    RunObserver* observer;
    std::bitset<256> heldKeys;
};

// Launch, then passes of at most one event followed by one RunFrame, until the
// pass that takes the quit request (which runs no frame); then Stop. Returns
// the quit request's exit code. The events come through a FocusPauseSource,
// which adds the application's answer to a lost focus. The observer, when
// given, sees the run.
int RunMessageLoop(Engine& app, ShellEventSource& events, RunObserver* observer = nullptr, LoopMode* mode = nullptr);

// The loop's parts, for a shell that cannot loop itself (a browser page runs
// one pass per frame step). RunLoopPass takes at most one event and routes it,
// then runs one frame; the pass that takes the quit request runs no frame,
// stores the request's exit code and returns false. Its events come through a
// FocusPauseSource, as the loop's do; the observer, when given, sees the pass;
// the mode, when given, may take it. EndMessageLoop stops the application as
// the loop does after the quit request.
bool RunLoopPass(Engine& app, EventRouter& router, ShellEventSource& events, int& exitCode,
                 RunObserver* observer = nullptr, LoopMode* mode = nullptr);
void EndMessageLoop(Engine& app);

// Takes ownership of a constructed application: Init, the message loop, and
// deletion. When Init fails, says so on standard error and returns 1.
int RunApplication(Engine* app, ShellEventSource& events, RunObserver* observer = nullptr,
                   LoopMode* mode = nullptr);
