// The engine clock, the frame sleep and the quit request in a browser page.
#include "engine/platform/clock.h"
#include "engine/platform/web/web_platform.h"

namespace {
bool quitRequested = false;
int32_t quitCode = 0;
}  // namespace

int32_t GetTimeMicros()
{
    // The page's clock in microseconds, wrapping in 32 bits as on every platform.
    const auto micros = static_cast<uint64_t>(PageNow() * 1000.0);
    return static_cast<int32_t>(static_cast<uint32_t>(micros));
}

// A page must never block: its animation frames pace the frame steps, so a
// frame that comes early has nothing to sleep.
void SleepMicros(int32_t) {}

void PostQuit(int32_t code)
{
    quitRequested = true;
    quitCode = code;
}

bool WebTakeQuitRequest(int32_t& exitCode)
{
    if (!quitRequested) {
        return false;
    }
    quitRequested = false;
    exitCode = quitCode;
    return true;
}
