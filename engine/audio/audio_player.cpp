// AudioPlayer: channel bookkeeping over the platform's audio buffers.
#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/base/engine_assert.h"

namespace {

// Guards the fixed-size per-channel arrays: an index outside them aborts the program before it can
// touch neighbouring memory.
void CheckChannel(int32_t channel)
{
    TOVI_ASSERT(channel >= 0 && channel < AUDIO_CHANNEL_COUNT);
}

}  // namespace

AudioPlayer::AudioPlayer() : device(AudioDeviceOpen()) {}

AudioPlayer::~AudioPlayer()
{
    // Buffers go before the device, because AudioDeviceClose expects all of them to be released.
    for (int32_t channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
        StopChannel(channel);
    }
    if (device) {
        AudioDeviceClose(device);
        device = nullptr;
    }
}

void AudioPlayer::Play(const Sound& sound, int32_t channel, int32_t byteCount, int32_t volume,
                       uint8_t loop)
{
    // Runs before the early returns, so the old sound is cut even when nothing new can start. It
    // also checks the channel number before it is used as an index below.
    StopChannel(channel);
    if (!device || !sound.samples) {
        return;
    }
    // Never past the sound's own samples, whatever the caller asks for.
    const int32_t sampleCount = std::clamp(byteCount, 0, sound.sampleCount * 2) / 2;
    // Catches zero and negative counts, a lone byte (1 / 2 is 0) and an empty sound;
    // AudioBufferCreate needs at least one sample.
    if (sampleCount == 0) {
        return;
    }
    AudioBuffer* buffer = AudioBufferCreate(device, sampleCount);
    if (!buffer) {
        return;
    }
    // From here the channel owns the buffer, and StopChannel is what releases it.
    channelBuffers[channel] = buffer;
    AudioBufferWrite(buffer, sound.samples, sampleCount);
    AudioBufferSetVolume(buffer, std::clamp(volume, AUDIO_LEVEL_SILENT, AUDIO_LEVEL_FULL));
    AudioBufferPlay(buffer, loop != 0);
}

void AudioPlayer::StopChannel(int32_t channel)
{
    CheckChannel(channel);
    if (channelBuffers[channel]) {
        AudioBufferRelease(channelBuffers[channel]);
        channelBuffers[channel] = nullptr;
    }
}

int AudioPlayer::IsChannelFree(int32_t channel)
{
    CheckChannel(channel);
    if (!channelBuffers[channel]) {
        return 1;
    }
    if (!AudioBufferIsFinished(channelBuffers[channel])) {
        return 0;
    }
    // A finished buffer is released only when somebody asks, as no callback reports the end of a
    // sound.
    StopChannel(channel);
    return 1;
}

int32_t AudioPlayer::ChannelVolumeLevel(int32_t volume)
{
    const int32_t step = 10000 / 255;
    // Volume 128 gives 39 * 128 * 258 = 1287936, shifted to 5031, so level -4969. Volume 255 gives
    // 10022 - 10000 = 22, which the min below cuts to 0.
    const int32_t level = ((step * std::clamp(volume, 0, 255) * volumeFactor) >> 8) - 10000;
    return std::min(level, AUDIO_LEVEL_FULL);
}

void AudioPlayer::SetChannelVolume(int32_t channel, int32_t volume)
{
    CheckChannel(channel);
    if (!channelBuffers[channel]) {
        return;
    }
    channelVolumes[channel] = volume;
    AudioBufferSetVolume(channelBuffers[channel], ChannelVolumeLevel(volume));
}

void AudioPlayer::SetChannelFlag(int32_t channel, uint8_t value)
{
    CheckChannel(channel);
    channelFlags[channel] = value;
}

uint8_t AudioPlayer::GetChannelFlag(int32_t channel) const
{
    CheckChannel(channel);
    return channelFlags[channel];
}
