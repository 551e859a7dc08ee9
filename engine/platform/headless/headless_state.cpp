// The headless clock, sleep and quit request (a clock that moves only when told
// to, a sleep and a quit that are recorded instead of carried out), and the
// memory screen's count of presented frames.
#include "engine/platform/clock.h"
#include "engine/platform/headless/headless_platform.h"

namespace {
int32_t clockMicros = 0;
int32_t lastSleepMicros = -1;
int32_t sleepCount = 0;
bool quitPosted = false;
int32_t quitCode = 0;
int32_t presentCount = 0;
}  // namespace

int32_t GetTimeMicros()
{
    return clockMicros;
}

void SleepMicros(int32_t micros)
{
    lastSleepMicros = micros;
    ++sleepCount;
}

void PostQuit(int32_t code)
{
    quitPosted = true;
    quitCode = code;
}

void HeadlessSetTime(int32_t micros)
{
    clockMicros = micros;
}

void HeadlessAdvanceTime(int32_t micros)
{
    clockMicros = static_cast<int32_t>(static_cast<uint32_t>(clockMicros) + static_cast<uint32_t>(micros));
}

int32_t HeadlessLastSleepMicros()
{
    return lastSleepMicros;
}

int32_t HeadlessSleepCount()
{
    return sleepCount;
}

bool HeadlessQuitPosted()
{
    return quitPosted;
}

int32_t HeadlessQuitCode()
{
    return quitCode;
}

void HeadlessCountPresent()
{
    ++presentCount;
}

int32_t HeadlessPresentCount()
{
    return presentCount;
}

void HeadlessReset()
{
    clockMicros = 0;
    lastSleepMicros = -1;
    sleepCount = 0;
    quitPosted = false;
    quitCode = 0;
    presentCount = 0;
}
