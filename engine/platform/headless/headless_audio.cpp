// The headless audio output: there is no device, so the player that asks for
// one stays silent and never creates a buffer.
#include "engine/platform/audio_device.h"

AudioDevice* AudioDeviceOpen()
{
    return nullptr;
}

void AudioDeviceClose(AudioDevice*) {}

AudioBuffer* AudioBufferCreate(AudioDevice*, int32_t)
{
    return nullptr;
}

void AudioBufferWrite(AudioBuffer*, const int16_t*, int32_t) {}

void AudioBufferSetVolume(AudioBuffer*, int32_t) {}

void AudioBufferPlay(AudioBuffer*, bool) {}

bool AudioBufferIsFinished(AudioBuffer*)
{
    return true;
}

void AudioBufferRelease(AudioBuffer*) {}
