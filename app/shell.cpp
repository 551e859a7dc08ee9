// The message loop and the routing of key and mouse events.
#include "app/shell.h"

#include <cstdio>
#include <utility>

#include "app/focus_pause_source.h"
#include "app/key_aliases.h"
#include "engine/platform/key_map.h"

// Runs the game one pass at a time and hands window events to its Input. RunApplication owns the
// Engine and calls RunMessageLoop, which launches it and repeats RunLoopPass until a quit request
// is taken. Within a pass an open mode has first claim, then the observer, then the EventRouter,
// and without a mode's claim a frame runs whether or not an event came. Real key events and the
// releases made up on a lost focus both go through SendKey, so the observer and the Input are told
// of keys in the same order.
void EventRouter::SendKey(uint32_t virtualKey, bool down)
{
    if (virtualKey < heldKeys.size()) {
        heldKeys.set(virtualKey, down);
    }
    if (observer) {
        observer->KeyReached(virtualKey, down);
    }
    if (down) {
        input.KeyDown(KeyToSlot(virtualKey));
    } else {
        input.KeyUp(KeyToSlot(virtualKey));
    }
}

void EventRouter::Route(const ShellEvent& event)
{
    switch (event.kind) {
    case ShellEventKind::KeyDown:
    case ShellEventKind::KeyUp:
        // The alias is resolved before SendKey, so heldKeys holds resolved codes and the focus
        // release below sends them without a second lookup.
        SendKey(AliasedKey(event.virtualKey), event.kind == ShellEventKind::KeyDown);
        break;
    case ShellEventKind::MouseMove:
        input.MouseMove(event.x, event.y);
        break;
    case ShellEventKind::LeftDown:
        input.MouseDown(0, event.x, event.y);
        break;
    case ShellEventKind::LeftUp:
        input.MouseUp(0);
        break;
    case ShellEventKind::FocusLost:
        // Key-ups that happen in another window never reach this one: release
        // what is held now, so the game does not go on turning or thrusting.
        for (uint32_t key = 0; key < heldKeys.size(); ++key) {
            if (heldKeys.test(key)) {
                SendKey(key, false);
            }
        }
        break;
    case ShellEventKind::Screenshot:
    case ShellEventKind::FileDropped:
    case ShellEventKind::Quit:
    case ShellEventKind::Other:
        break;
    }
}

bool RunLoopPass(Engine& app, EventRouter& router, ShellEventSource& events, int& exitCode, RunObserver* observer,
                 LoopMode* mode)
{
    ShellEvent event;
    const bool eventCame = events.TakeEvent(event);
    // Checked before the mode gets the pass, so an open mode cannot keep the program from ending.
    if (eventCame && event.kind == ShellEventKind::Quit) {
        exitCode = event.exitCode;
        return false;
    }
    // A pass the mode takes skips the rest: no routing, no game frame and no FrameRan, so the
    // observer does not count it.
    if (mode && mode->TakePass(app, router, eventCame ? &event : nullptr)) {
        return true;
    }
    if (eventCame) {
        if (event.kind == ShellEventKind::Screenshot && observer) {
            observer->ScreenshotAsked(app);
        }
        if (!observer || !observer->TakesEvent(event)) {
            router.Route(event);
        }
    }
    app.RunFrame();
    if (observer) {
        observer->FrameRan(app);
    }
    RecordedRun picked;
    int32_t atFrame = -1;
    // Asked after the game's frame is complete; the mode takes over from the next pass.
    if (mode && observer && observer->TakeRunToWatch(picked, atFrame)) {
        mode->OpenAtNextPass(std::move(picked), atFrame);
    }
    return true;
}

void EndMessageLoop(Engine& app)
{
    app.Stop();
    if (app.IsRunning()) {
        app.Stop();
    }
}

int RunMessageLoop(Engine& app, ShellEventSource& events, RunObserver* observer, LoopMode* mode)
{
    app.Launch();
    EventRouter router(*app.input, observer);
    FocusPauseSource passEvents(app, events);
    int exitCode = 0;
    while (RunLoopPass(app, router, passEvents, exitCode, observer, mode)) {
    }
    EndMessageLoop(app);
    return exitCode;
}

int RunApplication(Engine* app, ShellEventSource& events, RunObserver* observer, LoopMode* mode)
{
    if (app->Init() != 0) {
        // Both paths delete the application, so the caller must not use its pointer after this
        // call.
        delete app;
        std::fputs("drelk: the game could not be set up (Init failed)\n", stderr);
        return 1;
    }
    const int exitCode = RunMessageLoop(*app, events, observer, mode);
    delete app;
    return exitCode;
}
