// Which display the game's window goes to, and the one line said when none can.
#pragma once

// When the user has not named SDL's video drivers (SDL_VIDEODRIVER), lets SDL
// try only those whose display is set: X11 with DISPLAY, Wayland with
// WAYLAND_DISPLAY where its library can find the socket. Returns false when
// no display is set at all. Unless the user names one (XCOMPOSEFILE), the X
// input method gets an empty compose table: the game reads no text.
bool SdlChooseVideoDrivers();

// Writes the one line on standard error that says why no window can be shown.
void SdlSayNoDisplay();
