// The SDL event queue as the shell's event source.
#pragma once

#include <SDL.h>

#include "app/pad_keys.h"
#include "app/shell.h"

// Translates SDL events into the shell's events. Closing the window (or a
// termination signal, which SDL turns into a quit event) hides the window and
// posts the quit request with exit code 0, the way a destroyed window does.
// Game controllers give key events too (sdl_pads.h), one per call, before the
// queue's next event; they hold nothing while the window lacks the focus.
class SdlEventSource final : public ShellEventSource {
public:
    explicit SdlEventSource(SDL_Window* window) : window(window) {}
    bool TakeEvent(ShellEvent& event) override;

private:
    void Close();

    SDL_Window* window;
    bool closing = false;
    PadKeys pads;
};
