// The frame buffer as a PNG picture file.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/rgb565.h"

// Writes width x height pixels (row-major, top row first) as an 8-bit RGB PNG.
// Returns false, with error naming the file and the cause, when it cannot.
bool WritePng(const std::string& path, const Rgb565* pixels, int32_t width, int32_t height,
              std::string& error);
