// The engine clock, the frame sleep and the quit request on SDL2.
#include "engine/platform/clock.h"
#include "engine/platform/sdl/sdl_platform.h"

int32_t GetTimeMicros()
{
    // Milliseconds since SDL started, times 1000, wrapping in 32 bits.
    return static_cast<int32_t>(SDL_GetTicks() * 1000u);
}

void SleepMicros(int32_t micros)
{
    SDL_Delay(micros > 0 ? static_cast<Uint32>(micros / 1000) : 0);
}

uint32_t SdlQuitRequestEvent()
{
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

void PostQuit(int32_t code)
{
    SDL_Event event{};
    event.type = SdlQuitRequestEvent();
    event.user.code = code;
    SDL_PushEvent(&event);
}
