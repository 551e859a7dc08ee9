// AudioPlayer and AudioHolder on the headless platform, which has no audio
// device: the player keeps its bookkeeping and plays nothing.
#include "engine/audio/audio_holder.h"

#include <gtest/gtest.h>

namespace {

// Takes AudioHolder through its life on a platform without sound. Before Create it has no player
// and answers with fixed values, after Create its calls reach the AudioPlayer, and Destroy drops
// the player again. The master volume and the channel flags are remembered even without a device,
// while the channels stay free. A channel number out of range ends the process, but a channel
// volume out of range is clamped.
TEST(AudioPlayerTest, WithoutADeviceEveryCallIsHarmless)
{
    AudioHolder holder;
    ASSERT_TRUE(holder.Create());
    AudioPlayer& player = *holder.player;
    EXPECT_EQ(player.device, nullptr);
    EXPECT_EQ(player.GetMasterVolume(), 256);

    Sound sound;
    ASSERT_EQ(sound.AllocateSamples(64), SOUND_OK);
    for (int32_t channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
        // Without a device Play leaves no buffer behind, so the channel still counts as free and
        // the 200 set below is not kept.
        holder.Play(sound, channel, 128, 0, 1);
        EXPECT_EQ(holder.IsChannelFree(channel), 1) << channel;
        EXPECT_EQ(player.channelBuffers[channel], nullptr) << channel;
        holder.SetChannelVolume(channel, 200);  // free channels are left alone
        EXPECT_EQ(player.channelVolumes[channel], 0) << channel;
    }
    holder.StopChannel(0);
    holder.StopAll();

    holder.SetMasterVolume(255);
    EXPECT_EQ(holder.GetMasterVolume(), 255);
    // Flags are kept per channel: the 9 on channel 4 must not show on channel 3.
    holder.SetChannelFlag(4, 9);
    EXPECT_EQ(holder.GetChannelFlag(4), 9);
    EXPECT_EQ(holder.GetChannelFlag(3), 0);
}

TEST(AudioPlayerTest, HolderWithoutPlayerDoesNothing)
{
    AudioHolder holder;
    EXPECT_EQ(holder.player, nullptr);
    Sound sound;
    holder.Play(sound, 0, 0, 0, 0);
    EXPECT_EQ(holder.IsChannelFree(0), 1);
    // A missing player reads as volume 0, unlike the 256 of a fresh one.
    EXPECT_EQ(holder.GetMasterVolume(), 0);
    ASSERT_TRUE(holder.Create());
    holder.Destroy();
    EXPECT_EQ(holder.player, nullptr);
    // A second Destroy finds no player and must do nothing.
    holder.Destroy();
}

TEST(AudioPlayerTest, ChannelOutsideZeroToSevenIsAProgrammingError)
{
    AudioHolder holder;
    ASSERT_TRUE(holder.Create());
    EXPECT_DEATH(holder.StopChannel(8), "assertion failed");
    EXPECT_DEATH(holder.IsChannelFree(-1), "assertion failed");
}

// 0 is silence and 255 full volume, rising all the way.
TEST(AudioPlayerTest, ChannelVolumeMapsLinearlyInDecibels)
{
    EXPECT_EQ(AudioPlayer::ChannelVolumeLevel(0), AUDIO_LEVEL_SILENT);
    EXPECT_EQ(AudioPlayer::ChannelVolumeLevel(255), AUDIO_LEVEL_FULL);
    EXPECT_EQ(AudioPlayer::ChannelVolumeLevel(128), -4969);
    // The rise is strict, so no two neighbouring volumes may round to the same level.
    for (int32_t volume = 1; volume <= 255; ++volume) {
        EXPECT_GT(AudioPlayer::ChannelVolumeLevel(volume), AudioPlayer::ChannelVolumeLevel(volume - 1))
            << volume;
    }
    EXPECT_EQ(AudioPlayer::ChannelVolumeLevel(-5), AUDIO_LEVEL_SILENT);
    EXPECT_EQ(AudioPlayer::ChannelVolumeLevel(300), AUDIO_LEVEL_FULL);
}

}  // namespace
