// The window's size and mode on SDL, beyond what the game sees: fullscreen on
// F11 and Alt+Enter, the client's size on displays of higher density, and the
// frame put at its place when the window first shows.
#pragma once

#include <SDL.h>

#include <bitset>
#include <cstdint>

// The whole-number factor a window opens at on the display that holds the point
// (x, y): SDL's reported density of that display over 96, rounded down, no
// larger than the display's usable area holds (WindowFactorForDensity).
int32_t SdlWindowFactorAt(int x, int y);

// Reads the events of the window that are not the game's business. F11 and
// Alt+Enter toggle borderless fullscreen on the window's display; those key
// events, their repeats and their releases are used up and never reach the
// Input. When the window moves to a display of another density its client
// keeps its size in picture pixels at the new factor. The first time the window
// shows, it moves by its frame's size so that the frame's top-left corner is
// where the client was placed.
class SdlWindowMode {
public:
    // The window as opened (hidden, its client at its intended place); its
    // client's size tells the factor it opened at.
    explicit SdlWindowMode(SDL_Window* window);
    // True when the event was used up here and must not reach the game.
    bool Take(const SDL_Event& event);

private:
    bool TakeKey(const SDL_KeyboardEvent& key);
    void ToggleFullscreen();
    void FollowDisplay(int display);
    void PlaceFrame();

    SDL_Window* window;
    int32_t factor = 1;
    bool fullscreen = false;
    bool byWindowManager = false;  // how the fullscreen in force was made
    SDL_Rect windowed{};           // the client's place and size before fullscreen
    bool framePlaced = false;
    std::bitset<2> enterHeld;  // Enter and numeric-pad Enter whose down was taken here
};
