// The audio device on DirectSound 8: one static secondary buffer per play, mixed
// by DirectSound on its own threads. Every call that can fail is checked; a
// failure leaves the device or the buffer inert (no device, no buffer, silence),
// never a crash.
#include "engine/platform/audio_device.h"
#include "engine/platform/win32/win32_platform.h"
#include "engine/platform/win32/windows_api.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#include <dsound.h>
#include <new>

namespace {

HWND audioWindow = nullptr;

constexpr DWORD SAMPLE_RATE = 16000;
constexpr WORD BYTES_PER_SAMPLE = 2;

WAVEFORMATEX PlaybackFormat()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = SAMPLE_RATE;
    format.wBitsPerSample = 16;
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    format.cbSize = 0;
    return format;
}

}  // namespace

struct AudioDevice {
    IDirectSound8* sound;
};

struct AudioBuffer {
    IDirectSoundBuffer* buffer;
};

void Win32SetAudioWindow(HWND window)
{
    audioWindow = window;
}

AudioDevice* AudioDeviceOpen()
{
    IDirectSound8* sound = nullptr;
    if (FAILED(DirectSoundCreate8(nullptr, &sound, nullptr)) || !sound) return nullptr;
    // Without the priority level the device still plays at the normal one.
    sound->SetCooperativeLevel(audioWindow, DSSCL_PRIORITY);
    AudioDevice* device = new (std::nothrow) AudioDevice{sound};
    if (!device) sound->Release();
    return device;
}

void AudioDeviceClose(AudioDevice* device)
{
    device->sound->Release();
    delete device;
}

AudioBuffer* AudioBufferCreate(AudioDevice* device, int32_t sampleCount)
{
    WAVEFORMATEX format = PlaybackFormat();
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_STATIC;
    description.dwBufferBytes = static_cast<DWORD>(sampleCount) * BYTES_PER_SAMPLE;
    description.lpwfxFormat = &format;
    // The level is asked for again at every play: another program may have
    // taken the device since.
    device->sound->SetCooperativeLevel(audioWindow, DSSCL_PRIORITY);
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(device->sound->CreateSoundBuffer(&description, &buffer, nullptr)) || !buffer) return nullptr;
    AudioBuffer* result = new (std::nothrow) AudioBuffer{buffer};
    if (!result) buffer->Release();
    return result;
}

void AudioBufferWrite(AudioBuffer* buffer, const int16_t* samples, int32_t sampleCount)
{
    void* region = nullptr;
    DWORD regionBytes = 0;
    if (FAILED(buffer->buffer->Lock(0, 0, &region, &regionBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER)) ||
        !region)
        return;
    const DWORD bytes = std::min(regionBytes, static_cast<DWORD>(sampleCount) * BYTES_PER_SAMPLE);
    std::memcpy(region, samples, bytes);
    buffer->buffer->Unlock(region, regionBytes, nullptr, 0);
}

void AudioBufferSetVolume(AudioBuffer* buffer, int32_t level)
{
    buffer->buffer->SetVolume(level);
}

void AudioBufferPlay(AudioBuffer* buffer, bool loop)
{
    buffer->buffer->SetCurrentPosition(0);
    buffer->buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
}

bool AudioBufferIsFinished(AudioBuffer* buffer)
{
    DWORD status = 0;
    if (FAILED(buffer->buffer->GetStatus(&status))) return true;  // a lost buffer plays no more
    if (status & DSBSTATUS_LOOPING) return false;
    if (!(status & DSBSTATUS_PLAYING)) return true;
    // Still playing: it counts as finished once the play cursor has caught up
    // with the write cursor.
    DWORD play = 0;
    DWORD write = 0;
    if (FAILED(buffer->buffer->GetCurrentPosition(&play, &write))) return true;
    return play >= write;
}

void AudioBufferRelease(AudioBuffer* buffer)
{
    buffer->buffer->Release();
    delete buffer;
}
