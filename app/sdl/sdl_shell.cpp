// The program's start and end on SDL, the counterpart of a Windows entry point.
#include "app/sdl/sdl_shell.h"

#include <SDL.h>

#include <cstdio>

#include "app/sdl/sdl_display.h"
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

}  // namespace

int RunSdlShell(AppFactory makeApp, RunObserver* observer, LoopMode* mode)
{
    const bool driverNamed = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!SdlChooseVideoDrivers()) {
        SdlSayNoDisplay();
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        // The drivers chosen for the displays fail only when no display answers.
        if (driverNamed) {
            std::fprintf(stderr, "drelk: cannot open a window: %s\n", SDL_GetError());
        } else {
            SdlSayNoDisplay();
        }
        return 1;
    }
    // Without the game-controller subsystem there are no pads; the keyboard
    // still plays.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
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
    const int exitCode = RunApplication(makeApp(desc), events, observer, mode);

    SdlCloseOverlayFont(font);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}
