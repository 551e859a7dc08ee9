// The proof of a kept run, in a program of its own: the replay tool replays it
// headless (drelk-replay --verify), since the game's state is the running
// game's. One definition per platform (app/sdl, app/win32).
#pragma once

#include <string>

// Whether the replay tool, run on the entry at path, finds that its game ends
// with the stated score and height. False also when the tool cannot be run.
bool ReplayProvesEntry(const std::string& path);
