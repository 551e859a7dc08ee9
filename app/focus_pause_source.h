// The answer to a lost keyboard focus: the key the application asks for,
// pressed and released through the loop like any key.
#pragma once

#include "app/shell.h"
#include "engine/platform/key_map.h"

// Passes the window system's events on, and after each loss of the keyboard
// focus asks the application (Engine::OnFocusLost) in the next pass; a key it
// names goes down in that pass and up in the one after, while the window
// system's events wait. The answer is asked for one pass late so that the
// frame of the focus loss has seen the held keys released: a pause key pressed
// then is newly pressed at the next poll, and a recording of the keys that
// reached the Input replays the pause exactly. Any shell's loop reads its
// events through one of these.
class FocusPauseSource final : public ShellEventSource {
public:
    FocusPauseSource(Engine& app, ShellEventSource& windowEvents) : app(app), windowEvents(windowEvents) {}
    bool TakeEvent(ShellEvent& event) override;

private:
    enum class Stage { Idle, AskApplication, ReleaseKey };

    Engine& app;
    ShellEventSource& windowEvents;
    Stage stage = Stage::Idle;
    uint32_t answerKey = VK_CODE_NONE;
};
