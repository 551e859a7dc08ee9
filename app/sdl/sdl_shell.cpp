// The program's start and end on SDL, the counterpart of a Windows entry point.
#include "app/sdl/sdl_shell.h"

#include <SDL.h>

#include <cstdio>

#include "app/sdl/sdl_events.h"
#include "app/sdl/sdl_window_icon.h"
#include "app/sdl/sdl_window_mode.h"
#include "app/shell.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

constexpr int WINDOW_LEFT = 400;
constexpr int WINDOW_TOP = 300;

// The window opens hidden, its client area at (400, 300) and ScreenWidth x
// ScreenHeight times the display's whole-number scale (1 at 100 %); the screen
// shows it with its first picture, and the window mode then puts the frame's
// top-left corner at (400, 300) where a window manager draws one.
SDL_Window* CreateMainWindow()
{
    const int32_t factor = SdlWindowFactorAt(WINDOW_LEFT, WINDOW_TOP);
    SDL_Window* window = SDL_CreateWindow("toviwin", WINDOW_LEFT, WINDOW_TOP, ScreenWidth * factor,
                                          ScreenHeight * factor, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) {
        return nullptr;
    }
    SDL_ShowCursor(SDL_ENABLE);
    // Keys are read as key events; text input would only add events to the queue.
    SDL_StopTextInput();
    return window;
}

// Without a display SDL falls back to drivers that show nothing; a game nobody
// can see fails instead, unless such a driver was asked for by name.
bool ShowsNothing()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    return invisible && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

// Why no window can be shown, for the one line on standard error.
void SayNoDisplay()
{
    const char* display = SDL_getenv("DISPLAY");
    if (display && *display) {
        std::fprintf(stderr, "drelk: cannot open a window: display %s cannot be reached\n", display);
    } else {
        std::fputs("drelk: cannot open a window: no display (DISPLAY is not set)\n", stderr);
    }
}

}  // namespace

int RunSdlShell(AppFactory makeApp, RunObserver* observer)
{
    const bool anyDisplay = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
    if (!anyDisplay) {
        SayNoDisplay();
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "drelk: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // Without the game-controller subsystem there are no pads; the keyboard
    // still plays.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (ShowsNothing()) {
        SayNoDisplay();
        SDL_Quit();
        return 1;
    }
    SDL_Window* window = CreateMainWindow();
    if (!window) {
        std::fprintf(stderr, "drelk: cannot create the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SetSdlWindowIcon(window);
    TTF_Font* font = SdlOpenOverlayFont();

    void* windowHandle = window;
    void* fontHandle = font;
    void* noDeviceContext = nullptr;  // the screen draws through the window itself
    const WindowDesc desc{&windowHandle, &noDeviceContext, &fontHandle, &ScreenWidth, &ScreenHeight};
    SdlEventSource events(window);
    const int exitCode = RunApplication(makeApp(desc), events, observer);

    SdlCloseOverlayFont(font);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}
