// The program's start on SDL: the main window, the overlay font and the run of
// an application in it.
#pragma once

#include "app/shell.h"
#include "engine/core/engine.h"

// Builds the application from the window the shell describes.
using AppFactory = Engine* (*)(const WindowDesc& desc);

// Opens the "toviwin" window (client area ScreenWidth x ScreenHeight, top-left
// corner at (400, 300) where the window system allows it, resizable), builds
// the application with makeApp, and runs it (RunApplication) with the
// observer and the loop mode, if any. Returns its exit code, or 1 after one
// line on standard error when no window can be opened.
int RunSdlShell(AppFactory makeApp, RunObserver* observer = nullptr, LoopMode* mode = nullptr);
