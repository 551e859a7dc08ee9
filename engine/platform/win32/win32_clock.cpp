// The engine clock on the multimedia timer, the frame sleep and the quit request
// on the thread's message queue.
#include "engine/platform/clock.h"
#include "engine/platform/win32/windows_api.h"

#include <mmsystem.h>

int32_t GetTimeMicros()
{
    // Milliseconds times 1000 in 32 bits: the reading wraps, and differences are
    // taken with ClockDifference.
    return static_cast<int32_t>(timeGetTime() * 1000u);
}

void SleepMicros(int32_t micros)
{
    // A negative request would become an endless Sleep; it waits nothing.
    Sleep(micros > 0 ? static_cast<DWORD>(micros / 1000) : 0);
}

void PostQuit(int32_t code)
{
    PostQuitMessage(code);
}
