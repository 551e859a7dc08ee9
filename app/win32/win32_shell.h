// The program's start on Windows: the main window and the run of an application
// in it.
#pragma once

#include "app/shell.h"
#include "engine/core/engine.h"
#include "engine/platform/win32/windows_api.h"

// The main window; read by the window procedure's callers and the audio backend
// (through Win32SetAudioWindow).
extern HWND MainWindow;

// Builds the application from the window the shell describes.
using Win32AppFactory = Engine* (*)(const WindowDesc& desc);

// Registers the "toviwin" class and creates the main window: overlapped,
// titled "toviwin", its top-left corner at (400, 300) and its client area
// ScreenWidth x ScreenHeight. Returns false when the window cannot be created.
bool CreateMainWindow(HINSTANCE instance, int showCommand);

// Creates the main window, builds the application with makeApp and runs it
// (RunApplication) with the observer, if any. Returns its exit code: the quit
// request's, or 1 when the window cannot be created or the application's Init
// fails.
int RunWin32Shell(HINSTANCE instance, int showCommand, Win32AppFactory makeApp, RunObserver* observer = nullptr,
                  LoopMode* mode = nullptr);
