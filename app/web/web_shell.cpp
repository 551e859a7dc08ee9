// drelk in a browser page: the functions the page's script calls. The page
// starts the game once, hands over its key and focus events, and asks for one
// frame step each time a frame period has passed; each step is one pass of the
// desktop shell's message loop.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "app/focus_pause_source.h"
#include "app/run_observers.h"
#include "app/shell.h"
#include "app/theatre/theatre.h"
#include "app/web/page_export.h"
#include "app/web/page_run.h"
#include "app/web/web_events.h"
#include "app/web/web_hall_of_fame.h"
#include "app/web/web_pads.h"
#include "capture/run.h"
#include "game/game_app.h"

namespace {

bool started = false;
GameApp* game = nullptr;
EventRouter* router = nullptr;
WebEventSource pageEvents;
FocusPauseSource* passEvents = nullptr;  // the page's events and the answer to a focus loss
RunObserver* hallOfFame = nullptr;
// The page's run for its links and the hall of fame, as the loop's observer.
RunObserver* observers = nullptr;
// The page shows the theatre's bar itself: its screen draws no overlay text.
Theatre theatre(nullptr, nullptr, nullptr, false);
std::string runText;  // a file the page hands over to watch
std::string barText;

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
    observers = new RunObservers{&ThePageRun(), hallOfFame};
    router = new EventRouter(*game->input, observers);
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

// The page has the keyboard again (it was shown, or its window focused).
PAGE_EXPORT("drelk_focus_gained") void DrelkFocusGained()
{
    pageEvents.PushFocusGained();
}

// Pad id (the browser's index of it) of the standard layout now holds
// pressedButtons (bit i: the layout's button i) with its left stick at stickX
// (-1 to 1); the keys it calls for reach the game in the next passes.
PAGE_EXPORT("drelk_pad") void DrelkPad(int32_t id, uint32_t pressedButtons, float stickX)
{
    pageEvents.Pads().Read(id, StandardPadReading(pressedButtons, stickX));
}

// Pad id was unplugged: what it alone held goes up.
PAGE_EXPORT("drelk_pad_gone") void DrelkPadGone(int32_t id)
{
    pageEvents.Pads().Remove(id);
}

// One pass of the message loop: 1 while the game goes on, 0 once it has taken
// its quit request and ended (the game is then gone; later calls return 0).
PAGE_EXPORT("drelk_frame") int32_t DrelkFrame()
{
    if (!game) {
        return 0;
    }
    int exitCode = 0;
    if (RunLoopPass(*game, *router, *passEvents, exitCode, observers, &theatre)) {
        return 1;
    }
    EndMessageLoop(*game);
    FinishWebHallOfFame();
    delete passEvents;
    passEvents = nullptr;
    delete router;
    router = nullptr;
    delete observers;
    observers = nullptr;
    delete game;
    game = nullptr;
    return 0;
}

// Room for a file of size bytes that the page writes before drelk_watch.
PAGE_EXPORT("drelk_watch_buffer") char* DrelkWatchBuffer(uint32_t size)
{
    runText.assign(size, '\0');
    return runText.data();
}

// Opens the file in the theatre, paused at atFrame when it is 0 or more: 0;
// 1, after one line on the console, when the file is not a run.
PAGE_EXPORT("drelk_watch") int32_t DrelkWatch(int32_t atFrame)
{
    RecordedRun run;
    ScriptError error;
    if (!game || !ParseRun(runText, run, error)) {
        std::fprintf(stderr, "drelk: not a run: line %d: %s\n", error.line, error.message.c_str());
        return 1;
    }
    theatre.Open(*game, std::move(run), atFrame);
    return 0;
}

// The theatre's bar (two lines) as a zero-terminated text, empty while the
// theatre is closed.
PAGE_EXPORT("drelk_theatre_bar") const char* DrelkTheatreBar()
{
    barText = theatre.BarText();
    return barText.c_str();
}
