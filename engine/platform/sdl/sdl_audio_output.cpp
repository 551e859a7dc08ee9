// Driver selection for the SDL audio output, through the variables SDL reads
// when its audio starts.
#include "engine/platform/sdl/sdl_audio_output.h"

#include <SDL.h>

void SdlAudioUseDiskFile(const char* path)
{
    SdlAudioUseDriver("disk");
    SDL_setenv("SDL_DISKAUDIOFILE", path, 1);
}

void SdlAudioUseDriver(const char* name)
{
    SDL_setenv("SDL_AUDIODRIVER", name, 1);
}
