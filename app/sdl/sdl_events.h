// The SDL event queue as the shell's event source.
#pragma once

#include <SDL.h>

#include "app/pad_keys.h"
#include "app/sdl/sdl_window_mode.h"
#include "app/shell.h"
#include "app/shell_event_queue.h"

// Translates SDL events into the shell's events. Closing the window (or a
// termination signal, which SDL turns into a quit event) hides the window and
// posts the quit request with exit code 0, the way a destroyed window does.
// Game controllers give key events too (sdl_pads.h); they hold nothing while
// the window lacks the focus.
// SDL queues every key repeat, pointer move and pad report, where the Windows
// queue merges them: each call reads everything SDL has into a
// ShellEventQueue, which merges as Windows does, and hands out one event.
// Pad reports that change no key, and events the shell has no use for, give
// no event at all, so none of them costs the loop a pass.
class SdlEventSource final : public ShellEventSource {
public:
    explicit SdlEventSource(SDL_Window* window) : window(window) {}
    bool TakeEvent(ShellEvent& event) override;

private:
    // Queues what one SDL event means for the shell.
    void Read(const SDL_Event& sdl);
    // Queues the key events that bring the keys in line with the pads.
    void ReadPadKeys();
    // Ctrl+V: the clipboard's text as a run to open in the theatre.
    void PushPastedRun();
    void Close();

    SDL_Window* window;
    SdlWindowMode windowMode{window};  // fullscreen and density: never the game's events
    bool closing = false;
    PadKeys pads;
    ShellEventQueue waiting;
};
