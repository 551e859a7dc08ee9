// drelk in a browser page: the functions the page's script calls. The page
// starts the game once, hands over its key and focus events, and asks for one
// frame step each time a frame period has passed; each step is one pass of the
// desktop shell's message loop.
#include <cstdint>

#include "app/focus_pause_source.h"
#include "app/shell.h"
#include "app/web/web_events.h"
#include "app/web/web_hall_of_fame.h"
#include "game/game_app.h"

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

bool started = false;
GameApp* game = nullptr;
EventRouter* router = nullptr;
WebEventSource pageEvents;
FocusPauseSource* passEvents = nullptr;  // the page's events and the answer to a focus loss
RunObserver* hallOfFame = nullptr;

void Queue(ShellEventKind kind, uint32_t virtualKey = 0)
{
    ShellEvent event;
    event.kind = kind;
    event.virtualKey = virtualKey;
    pageEvents.Push(event);
}

}  // namespace

// Builds, sets up and launches the game: 0, or 1 when it cannot be set up (the
// page then has nothing to show). The game's state lives in the module, so one
// instance plays once: a later call changes nothing, and the page plays again
// in a fresh instance.
PAGE_EXPORT("drelk_start") int32_t DrelkStart()
{
    if (started) {
        return game ? 0 : 1;
    }
    started = true;
    void* noHandle = nullptr;  // the canvas is reached through the page's present
    const WindowDesc desc{&noHandle, &noHandle, &noHandle, &ScreenWidth, &ScreenHeight};
    game = new GameApp(desc);
    if (game->Init() != 0) {
        delete game;
        game = nullptr;
        return 1;
    }
    hallOfFame = StartWebHallOfFame();
    game->Launch();
    router = new EventRouter(*game->input, hallOfFame);
    passEvents = new FocusPauseSource(*game, pageEvents);
    return 0;
}

// A key went down (or repeats) or up; virtualKey is a Windows virtual-key code.
PAGE_EXPORT("drelk_key") void DrelkKey(uint32_t virtualKey, int32_t down)
{
    Queue(down ? ShellEventKind::KeyDown : ShellEventKind::KeyUp, virtualKey);
}

// The page was hidden or the browser window lost the keyboard: the held keys
// are released and a game in flight pauses, as on the desktop.
PAGE_EXPORT("drelk_focus_lost") void DrelkFocusLost()
{
    Queue(ShellEventKind::FocusLost);
}

// One pass of the message loop: 1 while the game goes on, 0 once it has taken
// its quit request and ended (the game is then gone; later calls return 0).
PAGE_EXPORT("drelk_frame") int32_t DrelkFrame()
{
    if (!game) {
        return 0;
    }
    int exitCode = 0;
    if (RunLoopPass(*game, *router, *passEvents, exitCode, hallOfFame)) {
        return 1;
    }
    EndMessageLoop(*game);
    FinishWebHallOfFame();
    delete passEvents;
    passEvents = nullptr;
    delete router;
    router = nullptr;
    delete game;
    game = nullptr;
    return 0;
}
