// The DirectSound audio device on a machine without sound output (the test
// prefix has no audio driver): no device, and a player that stays inert.
#include <gtest/gtest.h>

#include "engine/audio/audio_player.h"
#include "engine/audio/sound.h"
#include "engine/platform/audio_device.h"

TEST(DirectSoundAudio, WithoutAnOutputThereIsNoDevice)
{
    EXPECT_EQ(AudioDeviceOpen(), nullptr);
}

TEST(DirectSoundAudio, WithoutAnOutputThePlayerPlaysNothingAndEveryChannelStaysFree)
{
    Sound sound;
    ASSERT_EQ(sound.AllocateSamples(1600), SOUND_OK);
    AudioPlayer player;
    for (int32_t channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
        player.Play(sound, channel, sound.byteSize, 0, channel == 0);
        player.SetChannelVolume(channel, 255);
        EXPECT_NE(player.IsChannelFree(channel), 0) << channel;
    }
    player.StopChannel(0);
}
