// The audio output on SDL2's own audio device: the device asks for 16 kHz mono
// 16-bit samples, and its callback mixes every playing buffer into them, each
// scaled by its gain, in integer arithmetic. Buffers are static, looping or
// played once, and finished once the mix has reached their end.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

#include "engine/platform/audio_device.h"
#include "engine/platform/sdl/sdl_audio_output.h"

namespace {

constexpr int SAMPLE_RATE = 16000;
// 1024 samples are 64 ms at 16 kHz: two frames of the game, soon enough for
// its sounds, and on a busy machine far fewer dropouts than 512 or 256 (the
// README has the figures, from scripts/measure-audio-chunks.sh); 2048 gave as
// much silence in fewer, longer gaps, at twice the latency.
constexpr int DEVICE_CHUNK_SAMPLES = 1024;
int chunkSamples = DEVICE_CHUNK_SAMPLES;

// Gains are fixed-point factors with 16 fraction bits: 0 dB is exactly one,
// so a buffer at full level is mixed unchanged.
constexpr int GAIN_SHIFT = 16;
constexpr int32_t GAIN_ONE = 1 << GAIN_SHIFT;

// The callback mixes this many samples at a time into an accumulator on its stack.
constexpr int MIX_BLOCK_SAMPLES = 256;

int32_t GainOfLevel(int32_t level)
{
    if (level <= AUDIO_LEVEL_SILENT) {
        return 0;
    }
    const double factor = std::pow(10.0, std::min(level, AUDIO_LEVEL_FULL) / 2000.0);
    return static_cast<int32_t>(std::lround(factor * GAIN_ONE));
}

}  // namespace

void SdlAudioUseChunkSamples(int32_t samples)
{
    chunkSamples = samples;
}

struct AudioBuffer {
    AudioDevice* device;
    int16_t* samples;
    int32_t sampleCount;
    // The fields below are shared with the device's callback: changed only
    // with the device locked.
    int32_t gain = GAIN_ONE;
    int32_t position = 0;  // the next sample to mix
    bool looping = false;
    bool playing = false;
    AudioBuffer* nextPlaying = nullptr;
};

struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    AudioBuffer* firstPlaying = nullptr;  // the buffers the callback mixes
};

namespace {

// Removes a buffer from its device's playing list; the device is locked.
void Unlink(AudioBuffer* buffer)
{
    for (AudioBuffer** link = &buffer->device->firstPlaying; *link; link = &(*link)->nextPlaying) {
        if (*link == buffer) {
            *link = buffer->nextPlaying;
            break;
        }
    }
    buffer->nextPlaying = nullptr;
    buffer->playing = false;
}

// Adds count samples of a playing buffer, from its position on, to the
// accumulator; a buffer played once leaves the list at its end.
void MixBuffer(AudioBuffer* buffer, int64_t* mix, int count)
{
    int done = 0;
    while (done < count && buffer->playing) {
        const int32_t run = std::min(count - done, buffer->sampleCount - buffer->position);
        const int16_t* from = buffer->samples + buffer->position;
        for (int32_t i = 0; i < run; ++i) {
            mix[done + i] += static_cast<int64_t>(from[i]) * buffer->gain;
        }
        done += run;
        buffer->position += run;
        if (buffer->position == buffer->sampleCount) {
            if (buffer->looping) {
                buffer->position = 0;
            } else {
                Unlink(buffer);
            }
        }
    }
}

// SDL's audio thread, with the device locked: fills the stream with the sum
// of the playing buffers, rounded and clipped to 16 bits.
void MixCallback(void* userdata, Uint8* stream, int length)
{
    auto* device = static_cast<AudioDevice*>(userdata);
    const int total = length / 2;
    for (int start = 0; start < total; start += MIX_BLOCK_SAMPLES) {
        const int count = std::min(MIX_BLOCK_SAMPLES, total - start);
        int64_t mix[MIX_BLOCK_SAMPLES] = {};
        for (AudioBuffer* buffer = device->firstPlaying; buffer;) {
            AudioBuffer* next = buffer->nextPlaying;  // MixBuffer may unlink it
            MixBuffer(buffer, mix, count);
            buffer = next;
        }
        int16_t out[MIX_BLOCK_SAMPLES];
        for (int i = 0; i < count; ++i) {
            const int64_t rounded = (mix[i] + (GAIN_ONE / 2)) >> GAIN_SHIFT;
            out[i] = static_cast<int16_t>(std::clamp<int64_t>(rounded, INT16_MIN, INT16_MAX));
        }
        std::memcpy(stream + 2 * start, out, static_cast<size_t>(count) * 2);
    }
}

}  // namespace

AudioDevice* AudioDeviceOpen()
{
    SdlAudioChooseDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    auto* device = new (std::nothrow) AudioDevice;
    if (!device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = static_cast<Uint16>(chunkSamples);
    wanted.callback = MixCallback;
    wanted.userdata = device;
    // No format change allowed: SDL converts the mix to whatever the output wants.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->id == 0) {
        delete device;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device->id, 0);
    return device;
}

void AudioDeviceClose(AudioDevice* device)
{
    SDL_CloseAudioDevice(device->id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    delete device;
}

AudioBuffer* AudioBufferCreate(AudioDevice* device, int32_t sampleCount)
{
    auto* samples = new (std::nothrow) int16_t[static_cast<size_t>(sampleCount)]();
    if (!samples) {
        return nullptr;
    }
    auto* buffer = new (std::nothrow) AudioBuffer{device, samples, sampleCount};
    if (!buffer) {
        delete[] samples;
    }
    return buffer;
}

void AudioBufferWrite(AudioBuffer* buffer, const int16_t* samples, int32_t sampleCount)
{
    const int32_t count = std::min(sampleCount, buffer->sampleCount);
    std::memcpy(buffer->samples, samples, static_cast<size_t>(count) * 2);
}

void AudioBufferSetVolume(AudioBuffer* buffer, int32_t level)
{
    const int32_t gain = GainOfLevel(level);
    SDL_LockAudioDevice(buffer->device->id);
    buffer->gain = gain;
    SDL_UnlockAudioDevice(buffer->device->id);
}

void AudioBufferPlay(AudioBuffer* buffer, bool loop)
{
    SDL_LockAudioDevice(buffer->device->id);
    buffer->position = 0;
    buffer->looping = loop;
    if (!buffer->playing) {
        buffer->playing = true;
        buffer->nextPlaying = buffer->device->firstPlaying;
        buffer->device->firstPlaying = buffer;
    }
    SDL_UnlockAudioDevice(buffer->device->id);
}

bool AudioBufferIsFinished(AudioBuffer* buffer)
{
    SDL_LockAudioDevice(buffer->device->id);
    const bool finished = !buffer->playing;
    SDL_UnlockAudioDevice(buffer->device->id);
    return finished;
}

void AudioBufferRelease(AudioBuffer* buffer)
{
    SDL_LockAudioDevice(buffer->device->id);
    if (buffer->playing) {
        Unlink(buffer);
    }
    SDL_UnlockAudioDevice(buffer->device->id);
    delete[] buffer->samples;
    delete buffer;
}
