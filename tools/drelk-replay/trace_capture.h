// Reads one frame's trace values out of the game's state and the frame buffer.
#pragma once

#include <cstdint>

#include "engine/base/rgb565.h"
#include "tools/drelk-replay/frame_trace.h"

// The trace values after frame's step: the game variables, the random state,
// the rock colour and the hashes of view, playfield and the frame buffer
// (pixelCount pixels).
TraceFields CaptureTraceFields(int32_t frame, const Rgb565* frameBuffer, int32_t pixelCount);
