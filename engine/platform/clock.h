// The engine clock, the frame sleep and the quit request: one definition per
// platform backend (headless, sdl, win32).
#pragma once

#include <cstdint>

// Microseconds of a clock that wraps in 32 bits. Called by Engine at construction
// and in SyncFrame; take differences of two readings with ClockDifference.
int32_t GetTimeMicros();

// Sleeps the given microseconds, truncated to whole milliseconds. Called by
// Engine::SyncFrame with the rest of the frame period.
void SleepMicros(int32_t micros);

// Asks the shell's loop to end with this exit code. Called by Engine::Quit.
void PostQuit(int32_t code);

// later - earlier in wrapping 32-bit arithmetic, so a clock wrap between the two
// readings does not disturb the difference.
inline int32_t ClockDifference(int32_t later, int32_t earlier)
{
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}
