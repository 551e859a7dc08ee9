// Driver selection for the SDL audio output, through the variables SDL reads
// when its audio starts.
#include "engine/platform/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// A playback device of the kernel's sound layer: /dev/snd/pcmC<card>D<device>p.
bool HasSoundCard()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with('p')) {
            return true;
        }
    }
    return false;
}

}  // namespace

void SdlAudioChooseDrivers()
{
    // A hint gives way to the environment variable of the same name.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, HasSoundCard() ? "pulseaudio,pipewire,alsa" : "pulseaudio,pipewire");
}

void SdlAudioUseDiskFile(const char* path)
{
    SdlAudioUseDriver("disk");
    SDL_setenv("SDL_DISKAUDIOFILE", path, 1);
}

void SdlAudioUseDriver(const char* name)
{
    SDL_setenv("SDL_AUDIODRIVER", name, 1);
}
