// AudioPlayer: eight channels that each play one Sound at a time, once or
// looping, on the platform's audio device.
#pragma once

#include <cstdint>

#include "engine/audio/sound.h"
#include "engine/platform/audio_device.h"

inline constexpr int32_t AUDIO_CHANNEL_COUNT = 8;

// A channel is free (no buffer), playing, or finished (its buffer has played
// to the end and is still held); the next poll, stop or play frees it. Without
// a device every channel stays free and nothing plays. Channel numbers outside
// 0..7 are a programming error.
class AudioPlayer {
public:
    // Opens the platform's default audio device; master volume 256.
    AudioPlayer();
    // Releases every channel's buffer, then the device.
    ~AudioPlayer();

    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Cuts whatever the channel plays and plays the first byteCount bytes of the
    // sound from its start, at volume (hundredths of a decibel: -10000 silent,
    // 0 and above full), looping when loop is 1. The byte count is capped at the
    // sound's samples; with nothing to play the channel is left free.
    void Play(const Sound& sound, int32_t channel, int32_t byteCount, int32_t volume, uint8_t loop);
    // Silences the channel and frees it.
    void StopChannel(int32_t channel);
    // Nonzero when the channel is free; a finished channel is freed on the way.
    // A looping channel stays busy until it is stopped.
    int IsChannelFree(int32_t channel);
    // Sets a playing or finished channel's volume on the 0-255 scale (255 full,
    // 0 silent); a free channel is left alone.
    void SetChannelVolume(int32_t channel, int32_t volume);
    // Stores the master volume; no channel changes.
    void SetMasterVolume(int32_t value) { masterVolume = value; }
    int32_t GetMasterVolume() const { return masterVolume; }
    // A user flag per channel for the application; playback ignores it.
    void SetChannelFlag(int32_t channel, uint8_t value);
    uint8_t GetChannelFlag(int32_t channel) const;

    // The gain, in hundredths of a decibel, of a channel volume on the 0-255
    // scale: linear in decibels from 0 (-10000, silent) to 255 (0, full).
    static int32_t ChannelVolumeLevel(int32_t volume);

    int32_t masterVolume = 256;
    uint8_t channelFlags[AUDIO_CHANNEL_COUNT] = {};
    AudioDevice* device = nullptr;
    AudioBuffer* channelBuffers[AUDIO_CHANNEL_COUNT] = {};
    int32_t channelVolumes[AUDIO_CHANNEL_COUNT] = {};
    // Scale of the 0-255 channel volume mapping, chosen so that 255 is full volume.
    static constexpr int32_t volumeFactor = 258;
};
