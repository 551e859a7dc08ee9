// The audio output on SDL2's mixer: each buffer is a mixer chunk that plays on
// whichever of the mixer's eight channels is free, so buffers are static,
// mixed together, and finished once their channel has played them out.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/platform/audio_device.h"
#include "engine/platform/sdl/sdl_audio_output.h"

namespace {

constexpr int MIXER_CHANNELS = 8;
// 1024 samples are 64 ms at 16 kHz: two frames of the game, soon enough for
// its sounds, and on a busy machine far fewer dropouts than 512 or 256 (the
// README has the figures, from scripts/measure-audio-chunks.sh); 2048 gave as
// much silence in fewer, longer gaps, at twice the latency.
constexpr int MIXER_CHUNK_SAMPLES = 1024;
int chunkSamples = MIXER_CHUNK_SAMPLES;

// The mixer is one per process, so only one device is open at a time; a
// second open finds no device.
bool deviceOpen = false;

}  // namespace

void SdlAudioUseChunkSamples(int32_t samples)
{
    chunkSamples = samples;
}

struct AudioDevice {};

struct AudioBuffer {
    Mix_Chunk* chunk;
    int channel;  // the mixer channel it was started on; -1 before Play
};

AudioDevice* AudioDeviceOpen()
{
    if (deviceOpen) {
        return nullptr;
    }
    SdlAudioChooseDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    // No format change allowed: SDL converts the 16 kHz mono 16-bit mix to
    // whatever the output wants.
    if (Mix_OpenAudioDevice(16000, AUDIO_S16SYS, 1, chunkSamples, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    deviceOpen = true;
    static AudioDevice device;
    return &device;
}

void AudioDeviceClose(AudioDevice*)
{
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

AudioBuffer* AudioBufferCreate(AudioDevice*, int32_t sampleCount)
{
    const size_t bytes = static_cast<size_t>(sampleCount) * 2;
    auto* samples = static_cast<Uint8*>(SDL_calloc(bytes, 1));
    if (!samples) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(samples);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples with it
    return new AudioBuffer{chunk, -1};
}

void AudioBufferWrite(AudioBuffer* buffer, const int16_t* samples, int32_t sampleCount)
{
    const size_t bytes = std::min<size_t>(static_cast<size_t>(sampleCount) * 2, buffer->chunk->alen);
    std::memcpy(buffer->chunk->abuf, samples, bytes);
}

void AudioBufferSetVolume(AudioBuffer* buffer, int32_t level)
{
    // The mixer's volume is a linear factor in 128ths; -10000 comes out as 0.
    const double gain = std::pow(10.0, std::clamp(level, AUDIO_LEVEL_SILENT, AUDIO_LEVEL_FULL) / 2000.0);
    Mix_VolumeChunk(buffer->chunk, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void AudioBufferPlay(AudioBuffer* buffer, bool loop)
{
    buffer->channel = Mix_PlayChannel(-1, buffer->chunk, loop ? -1 : 0);
}

bool AudioBufferIsFinished(AudioBuffer* buffer)
{
    // A channel keeps its last chunk after playing it out, and may have been
    // given to another buffer since, so it must still hold this one.
    return buffer->channel < 0 || Mix_Playing(buffer->channel) == 0 ||
           Mix_GetChunk(buffer->channel) != buffer->chunk;
}

void AudioBufferRelease(AudioBuffer* buffer)
{
    Mix_FreeChunk(buffer->chunk);  // halts the channel that plays it
    delete buffer;
}
