// Translation of SDL events into the shell's events.
#include "app/sdl/sdl_events.h"

#include <cstdio>

#include "app/sdl/sdl_key_table.h"
#include "app/sdl/sdl_pads.h"
#include "capture/run_source.h"
#include "engine/platform/clock.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

// Pointer positions reach the Input as the window procedure reads them: the low
// 16 bits, unsigned (a drag past the left or top edge gives large values).
int32_t PointerCoordinate(Sint32 value)
{
    return static_cast<uint16_t>(value);
}

ShellEvent KeyEvent(const SDL_KeyboardEvent& key)
{
    ShellEvent event;
    if (key.keysym.sym == SDLK_F12) {
        // One picture per press; F12 is the shell's, never the game's.
        const bool pressed = key.type == SDL_KEYDOWN && !key.repeat;
        event.kind = pressed ? ShellEventKind::Screenshot : ShellEventKind::Other;
        return event;
    }
    // A repeat is a further key-down.
    event.kind = key.type == SDL_KEYDOWN ? ShellEventKind::KeyDown : ShellEventKind::KeyUp;
    event.virtualKey = SdlKeyToVirtualKey(key.keysym.sym);
    return event;
}

ShellEvent PointerEvent(ShellEventKind kind, Sint32 x, Sint32 y)
{
    ShellEvent event;
    event.kind = kind;
    event.x = PointerCoordinate(x);
    event.y = PointerCoordinate(y);
    return event;
}

// Ctrl+V: the clipboard's text, a run code or a link, handed to the theatre
// as a dropped run is. The V key itself does not reach the game.
bool IsPaste(const SDL_KeyboardEvent& key)
{
    return key.type == SDL_KEYDOWN && !key.repeat && key.keysym.sym == SDLK_v && (key.keysym.mod & KMOD_CTRL);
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

void SdlEventSource::ReadPadKeys()
{
    ShellEvent event;
    while (pads.TakeKeyEvent(event)) {
        waiting.Push(event);
    }
}

void SdlEventSource::Read(const SDL_Event& sdl)
{
    if (windowMode.Take(sdl)) {
        return;
    }
    if (SdlTakePadEvent(sdl, pads)) {
        ReadPadKeys();
        return;
    }
    if (sdl.type == SdlQuitRequestEvent()) {
        ShellEvent event{ShellEventKind::Quit};
        event.exitCode = sdl.user.code;
        waiting.Push(event);
        return;
    }
    switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (IsPaste(sdl.key)) {
            PushPastedRun();
            break;
        }
        waiting.Push(KeyEvent(sdl.key));
        break;
    case SDL_MOUSEMOTION:
        waiting.Push(PointerEvent(ShellEventKind::MouseMove, sdl.motion.x, sdl.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:  // only the left button is routed
    case SDL_MOUSEBUTTONUP:
        if (sdl.button.button == SDL_BUTTON_LEFT) {
            const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
            waiting.Push(PointerEvent(down ? ShellEventKind::LeftDown : ShellEventKind::LeftUp, sdl.button.x,
                                      sdl.button.y));
        }
        break;
    case SDL_WINDOWEVENT:
        if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST || sdl.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            waiting.Push(ShellEvent{ShellEventKind::FocusLost});
            pads.SetFocus(false);
            ReadPadKeys();
        } else if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            pads.SetFocus(true);
            ReadPadKeys();
        } else if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) {
            Close();
        }
        break;
    case SDL_DROPFILE:
        // The theatre opens a run dropped on the window.
        if (sdl.drop.file) {
            ShellEvent dropped{ShellEventKind::FileDropped};
            dropped.path = sdl.drop.file;
            SDL_free(sdl.drop.file);
            waiting.Push(dropped);
        }
        break;
    case SDL_QUIT:
        Close();
        break;
    default:
        break;
    }
}

void SdlEventSource::PushPastedRun()
{
    // Only a code or a link is handed on: clipboard text is never taken for
    // a file's path, and other text gets one line however long it is.
    char* text = SDL_GetClipboardText();
    if (text && LooksLikeRunCode(text)) {
        ShellEvent pasted{ShellEventKind::FileDropped};
        pasted.path = text;
        waiting.Push(pasted);
    } else if (text && *text) {
        std::fputs("drelk: the clipboard holds no run code or link\n", stderr);
    }
    SDL_free(text);
}

bool SdlEventSource::TakeEvent(ShellEvent& event)
{
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        Read(sdl);
    }
    return waiting.Take(event);
}
