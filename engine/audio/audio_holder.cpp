// AudioHolder: creation, destruction and forwarding to the player.
#include "engine/audio/audio_holder.h"

#include <new>

// Owns the optional AudioPlayer and passes each call on only while one exists. Create and Destroy
// replace and drop it, and the destructor ends in Destroy. Callers can therefore use the holder
// before Create, after Destroy or after a failed allocation without testing the pointer.
AudioHolder::~AudioHolder()
{
    Destroy();
}

bool AudioHolder::Create()
{
    // Drops an earlier player first, so a repeated Create neither leaks it nor leaves two players
    // alive.
    Destroy();
    player = new (std::nothrow) AudioPlayer();
    return player != nullptr;
}

void AudioHolder::Destroy()
{
    delete player;
    // The null pointer turns the forwarding calls into no-ops and lets Destroy run again
    // harmlessly.
    player = nullptr;
}

void AudioHolder::StopAll()
{
    for (int32_t channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
        StopChannel(channel);
    }
}

void AudioHolder::Play(const Sound& sound, int32_t channel, int32_t byteCount, int32_t volume,
                       uint8_t loop)
{
    if (player) {
        player->Play(sound, channel, byteCount, volume, loop);
    }
}

void AudioHolder::StopChannel(int32_t channel)
{
    if (player) {
        player->StopChannel(channel);
    }
}

int AudioHolder::IsChannelFree(int32_t channel)
{
    // Answers 1 without a player, so code that waits for a channel to become free does not wait
    // forever.
    return player ? player->IsChannelFree(channel) : 1;
}

void AudioHolder::SetChannelVolume(int32_t channel, int32_t volume)
{
    if (player) {
        player->SetChannelVolume(channel, volume);
    }
}

void AudioHolder::SetMasterVolume(int32_t value)
{
    if (player) {
        player->SetMasterVolume(value);
    }
}

int32_t AudioHolder::GetMasterVolume() const
{
    return player ? player->GetMasterVolume() : 0;
}

void AudioHolder::SetChannelFlag(int32_t channel, uint8_t value)
{
    if (player) {
        player->SetChannelFlag(channel, value);
    }
}

uint8_t AudioHolder::GetChannelFlag(int32_t channel) const
{
    return player ? player->GetChannelFlag(channel) : 0;
}
