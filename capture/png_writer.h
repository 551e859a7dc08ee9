// The frame buffer as a PNG picture: its bytes, or a file of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/rgb565.h"

// The bytes of an 8-bit RGB PNG file of width x height pixels (row-major, top
// row first). The game's screenshots write them through the shell.
std::vector<uint8_t> EncodePng(const Rgb565* pixels, int32_t width, int32_t height);

// Writes width x height pixels (row-major, top row first) as an 8-bit RGB PNG.
// Returns false, with error naming the file and the cause, when it cannot.
bool WritePng(const std::string& path, const Rgb565* pixels, int32_t width, int32_t height,
              std::string& error);
