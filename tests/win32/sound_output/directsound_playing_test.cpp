// The DirectSound device playing for real: wine's PulseAudio driver into a
// private server's null sink (scripts/wine.sh sound). Buffers start, end, loop
// and stop as the audio player's channels expect. The levels themselves are
// not measured: nothing reads the sink back.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_player.h"
#include "engine/audio/sound.h"
#include "engine/platform/audio_device.h"

namespace {

using namespace std::chrono_literals;

constexpr int32_t SAMPLES_PER_SECOND = 16000;

// Makes the sound a square wave, so that the sink has something to play.
void MakeTone(Sound& sound, int32_t samples)
{
    ASSERT_EQ(sound.AllocateSamples(samples), SOUND_OK);
    for (int32_t i = 0; i < samples; ++i) {
        sound.GetSamples()[i] = (i / 20) % 2 == 0 ? 8000 : -8000;
    }
}

// Polls the channel until it is free, for up to limit.
bool BecomesFree(AudioPlayer& player, int32_t channel, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (player.IsChannelFree(channel)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(DirectSoundPlaying, TheDeviceOpensAndMakesBuffers)
{
    AudioDevice* device = AudioDeviceOpen();
    ASSERT_NE(device, nullptr);
    AudioBuffer* buffer = AudioBufferCreate(device, SAMPLES_PER_SECOND);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(AudioBufferIsFinished(buffer)) << "a new buffer is not playing";
    AudioBufferRelease(buffer);
    AudioDeviceClose(device);
}

TEST(DirectSoundPlaying, ASoundPlayedOnceIsBusyUntilItsEnd)
{
    Sound tone;
    MakeTone(tone, SAMPLES_PER_SECOND * 2);
    AudioPlayer player;
    ASSERT_NE(player.device, nullptr);
    player.Play(tone, 0, tone.byteSize, AUDIO_LEVEL_FULL, 0);
    EXPECT_EQ(player.IsChannelFree(0), 0) << "busy as soon as it plays";
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(player.IsChannelFree(0), 0) << "two seconds of sound are still playing";
    EXPECT_TRUE(BecomesFree(player, 0, 10s)) << "free once played";

    // A short one, at a volume well down, ends as well.
    Sound blip;
    MakeTone(blip, SAMPLES_PER_SECOND / 10);
    player.Play(blip, 1, blip.byteSize, -3000, 0);
    EXPECT_EQ(player.IsChannelFree(1), 0);
    EXPECT_TRUE(BecomesFree(player, 1, 5s));
}

TEST(DirectSoundPlaying, ALoopingSoundStaysBusyUntilStopped)
{
    Sound blip;
    MakeTone(blip, SAMPLES_PER_SECOND / 10);
    AudioPlayer player;
    ASSERT_NE(player.device, nullptr);
    player.Play(blip, 2, blip.byteSize, AUDIO_LEVEL_FULL, 1);
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(player.IsChannelFree(2), 0) << "six times its length later";
    // Volume changes, silent included, leave it playing.
    for (int32_t volume : {128, 0, 255}) {
        player.SetChannelVolume(2, volume);
        EXPECT_EQ(player.IsChannelFree(2), 0) << "volume " << volume;
    }
    player.StopChannel(2);
    EXPECT_NE(player.IsChannelFree(2), 0) << "stopping frees it at once";
}

TEST(DirectSoundPlaying, EveryChannelPlaysAtOnceAndAPlayCutsTheSoundBefore)
{
    Sound tone;
    MakeTone(tone, SAMPLES_PER_SECOND);
    AudioPlayer player;
    ASSERT_NE(player.device, nullptr);
    for (int32_t channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
        player.Play(tone, channel, tone.byteSize, AUDIO_LEVEL_FULL, 1);
    }
    for (int32_t channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
        EXPECT_EQ(player.IsChannelFree(channel), 0) << channel;
    }
    // Playing a short sound on a looping channel replaces the loop: the
    // channel comes free when the short sound ends.
    Sound blip;
    MakeTone(blip, SAMPLES_PER_SECOND / 10);
    player.Play(blip, 5, blip.byteSize, AUDIO_LEVEL_FULL, 0);
    EXPECT_TRUE(BecomesFree(player, 5, 5s));
    for (int32_t channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
        if (channel != 5) {
            EXPECT_EQ(player.IsChannelFree(channel), 0) << channel;
        }
    }
}

}  // namespace
