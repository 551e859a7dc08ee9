// Pads of the browser's standard gamepad layout as PadKeys readings: the page
// hands over which buttons a pad holds and where its left stick is, and the
// mapping and thresholds stay the desktop's (app/pad_keys.h).
#pragma once

#include <cstdint>

#include "app/pad_keys.h"

// pressedButtons: bit i set when the standard layout's button i is pressed
// (0 lower face, 1 right face, 8 Back, 9 Start, 14 d-pad left, 15 d-pad
// right); stickX: the left stick across, -1 (left) to 1 (right). A value out
// of range, or not a number, counts as the nearest end or the centre.
PadReading StandardPadReading(uint32_t pressedButtons, float stickX);
