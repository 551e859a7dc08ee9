// A run as a few bytes: its header and its events as small numbers (frame
// deltas as varints, keys as a byte each). The run code compresses and wraps
// these bytes; this is the one reader of them, on every platform.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "capture/run.h"

// The longest run a run code carries: 12 hours at 30 frames per second. A
// link that opens plays the run, so a longer one would keep a page busy for
// ever; a real session never reaches it.
constexpr int32_t RUN_PACKING_MAX_FRAMES = 12 * 60 * 60 * 30;
// At most this many events, and at most this many packed bytes (each event
// takes at least two).
constexpr size_t RUN_PACKING_MAX_EVENTS = size_t{1} << 20;
constexpr size_t RUN_PACKING_MAX_BYTES = size_t{8} << 20;

// The run's bytes. False, with a one-line reason, for a run that no code may
// carry: longer than the limits, a key without a script name, frames that go
// back, header text that does not fit on a header line.
bool PackRun(const RecordedRun& run, std::vector<uint8_t>& packed, std::string& error);

// The run the bytes hold; false, with a one-line reason, for bytes that are
// not a whole run or that break the limits above.
bool UnpackRun(std::span<const uint8_t> packed, RecordedRun& run, std::string& error);
