// AudioHolder: the Engine's one pointer to its AudioPlayer.
#pragma once

#include <cstdint>

#include "engine/audio/audio_player.h"

// Forwards the player's operations while it exists; without a player they do
// nothing (IsChannelFree answers 1, the getters 0).
class AudioHolder {
public:
    AudioHolder() = default;
    // Runs Destroy.
    ~AudioHolder();

    AudioHolder(const AudioHolder&) = delete;
    AudioHolder& operator=(const AudioHolder&) = delete;

    // Makes the player; true when it could be allocated.
    bool Create();
    // Deletes the player, if any.
    void Destroy();
    // Stops channels 0 to 7 in order.
    void StopAll();
    // The engine stopped or started again; playing channels go on.
    void OnEngineStop() {}
    void OnEngineStart() {}

    void Play(const Sound& sound, int32_t channel, int32_t byteCount, int32_t volume, uint8_t loop);
    void StopChannel(int32_t channel);
    int IsChannelFree(int32_t channel);
    void SetChannelVolume(int32_t channel, int32_t volume);
    void SetMasterVolume(int32_t value);
    int32_t GetMasterVolume() const;
    void SetChannelFlag(int32_t channel, uint8_t value);
    uint8_t GetChannelFlag(int32_t channel) const;

    AudioPlayer* player = nullptr;
};
