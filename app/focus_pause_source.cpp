// The focus-loss answer between the window system's events and the loop.
#include "app/focus_pause_source.h"

namespace {

// Hands out at most one event per call. A focus loss is passed on first; a later call asks the
// application for a key and returns its press, and the call after that its release, with no window
// event read in between.
ShellEvent KeyEvent(ShellEventKind kind, uint32_t virtualKey)
{
    ShellEvent event;
    event.kind = kind;
    event.virtualKey = virtualKey;
    return event;
}

}  // namespace

bool FocusPauseSource::TakeEvent(ShellEvent& event)
{
    if (stage == Stage::ReleaseKey) {
        stage = Stage::Idle;
        event = KeyEvent(ShellEventKind::KeyUp, answerKey);
        return true;
    }
    if (stage == Stage::AskApplication) {
        answerKey = app.OnFocusLost();
        if (answerKey != VK_CODE_NONE) {
            stage = Stage::ReleaseKey;
            event = KeyEvent(ShellEventKind::KeyDown, answerKey);
            return true;
        }
        // With no key named, this same call goes on to the window's events.
        stage = Stage::Idle;
    }
    if (!windowEvents.TakeEvent(event)) {
        return false;
    }
    if (event.kind == ShellEventKind::FocusLost) {
        stage = Stage::AskApplication;
    }
    return true;
}
