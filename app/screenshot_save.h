// Saving the picture on screen as a PNG in the player's pictures folder.
#pragma once

#include <string>

#include "engine/core/engine.h"

// Saves the frame buffer, which holds the picture on screen between frame
// steps (never the overlay), under a new name. Returns the file's name; on a
// failure says why in one line on standard error and returns "".
std::string SaveScreenshot(const Engine& app);
