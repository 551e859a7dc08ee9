// Translation of SDL events into the shell's events.
#include "app/sdl/sdl_events.h"

#include "app/sdl/sdl_key_table.h"
#include "app/sdl/sdl_pads.h"
#include "engine/platform/clock.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

// Pointer positions reach the Input as the window procedure reads them: the low
// 16 bits, unsigned (a drag past the left or top edge gives large values).
int32_t PointerCoordinate(Sint32 value)
{
    return static_cast<uint16_t>(value);
}

}  // namespace

void SdlEventSource::Close()
{
    if (closing) {
        return;
    }
    closing = true;
    SDL_HideWindow(window);
    PostQuit(0);
}

bool SdlEventSource::TakeEvent(ShellEvent& event)
{
    if (pads.TakeKeyEvent(event)) {
        return true;
    }
    SDL_Event sdl;
    if (!SDL_PollEvent(&sdl)) {
        return false;
    }
    event = ShellEvent{};
    if (windowMode.Take(sdl)) {
        return true;
    }
    if (SdlTakePadEvent(sdl, pads)) {
        pads.TakeKeyEvent(event);
        return true;
    }
    if (sdl.type == SdlQuitRequestEvent()) {
        event.kind = ShellEventKind::Quit;
        event.exitCode = sdl.user.code;
        return true;
    }
    switch (sdl.type) {
    case SDL_KEYDOWN:  // a repeat is a further key-down
    case SDL_KEYUP:
        if (sdl.key.keysym.sym == SDLK_F12) {
            // One picture per press; F12 is the shell's, never the game's.
            const bool pressed = sdl.type == SDL_KEYDOWN && !sdl.key.repeat;
            event.kind = pressed ? ShellEventKind::Screenshot : ShellEventKind::Other;
            break;
        }
        event.kind = sdl.type == SDL_KEYDOWN ? ShellEventKind::KeyDown : ShellEventKind::KeyUp;
        event.virtualKey = SdlKeyToVirtualKey(sdl.key.keysym.sym);
        break;
    case SDL_MOUSEMOTION:
        event.kind = ShellEventKind::MouseMove;
        event.x = PointerCoordinate(sdl.motion.x);
        event.y = PointerCoordinate(sdl.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:  // only the left button is routed
    case SDL_MOUSEBUTTONUP:
        if (sdl.button.button == SDL_BUTTON_LEFT) {
            event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? ShellEventKind::LeftDown : ShellEventKind::LeftUp;
            event.x = PointerCoordinate(sdl.button.x);
            event.y = PointerCoordinate(sdl.button.y);
        }
        break;
    case SDL_WINDOWEVENT:
        if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST || sdl.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            event.kind = ShellEventKind::FocusLost;
            pads.SetFocus(false);
        } else if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            pads.SetFocus(true);
        } else if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) {
            Close();
        }
        break;
    case SDL_DROPFILE:
        // The theatre opens a run dropped on the window.
        if (sdl.drop.file) {
            event.kind = ShellEventKind::FileDropped;
            event.path = sdl.drop.file;
            SDL_free(sdl.drop.file);
        }
        break;
    case SDL_QUIT:
        Close();
        break;
    default:
        break;
    }
    return true;
}
