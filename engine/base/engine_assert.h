// The engine's check for programming errors; it stays on in every build.
#pragma once

// Stops the program at once, after naming the failed condition on the standard
// error stream. Only a programming error can fail a TOVI_ASSERT (a frame rate of
// 0, a bad bytes-per-pixel value, a division by zero, a null stream): the engine
// never uses it for outside input, which always gets a result code.
#define TOVI_ASSERT(condition)                                    \
    ((condition) ? static_cast<void>(0)                           \
                 : ::tovi::AssertFailed(#condition, __FILE__, __LINE__))

namespace tovi {
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);
}
