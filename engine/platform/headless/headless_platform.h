// Hooks into the headless backend (memory screen, manual clock, recorded sleep
// and quit): what tests and the replay tool use to drive and observe it.
#pragma once

#include <cstdint>

// The manual clock: GetTimeMicros returns this value until it is changed.
void HeadlessSetTime(int32_t micros);
void HeadlessAdvanceTime(int32_t micros);

// SleepMicros does not wait: it records the request.
int32_t HeadlessLastSleepMicros();  // -1 when nothing slept since the last reset
int32_t HeadlessSleepCount();

// PostQuit records the request.
bool HeadlessQuitPosted();
int32_t HeadlessQuitCode();

// Frames the memory screen has presented (Present after Begin); the memory
// screen calls HeadlessCountPresent for each.
int32_t HeadlessPresentCount();
void HeadlessCountPresent();

// Clock at 0, no sleep, no quit, no presented frame.
void HeadlessReset();
