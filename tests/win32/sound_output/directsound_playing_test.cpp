// The DirectSound device playing for real: wine's PulseAudio driver into a
// private server's null sink (scripts/wine.sh sound). Buffers start, end, loop
// and stop as the audio player's channels expect, and the volume sets the
// level the sink plays, heard back through the sink's monitor. The tests wait
// for what they check with generous limits: on a busy machine wine and the
// sound server run late, and the recording starts late and has gaps.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/platform/win32/windows_api.h"

#include <mmsystem.h>

#include <dsound.h>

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

constexpr auto LIMIT = 30s;

// Polls the channel until it is free, for up to limit.
bool BecomesFree(AudioPlayer& player, int32_t channel, std::chrono::milliseconds limit = LIMIT)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (player.IsChannelFree(channel)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// What the sink plays, heard through its monitor (the private server's only
// capture source) by a capture buffer that records round and round from the
// start.
class SinkMonitor {
public:
    SinkMonitor()
    {
        if (FAILED(DirectSoundCaptureCreate8(nullptr, &capture, nullptr))) return;
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = SAMPLES_PER_SECOND;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = 2 * SAMPLES_PER_SECOND;
        DSCBUFFERDESC description{};
        description.dwSize = sizeof description;
        description.dwBufferBytes = BUFFER_BYTES;
        description.lpwfxFormat = &format;
        if (FAILED(capture->CreateCaptureBuffer(&description, &buffer, nullptr)) ||
            FAILED(buffer->Start(DSCBSTART_LOOPING))) {
            buffer = nullptr;
        }
    }
    ~SinkMonitor()
    {
        if (buffer) buffer->Release();
        if (capture) capture->Release();
    }
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    bool IsRecording() const { return buffer != nullptr; }

    // The root mean square of the last 200 ms recorded, or -1 when they
    // cannot be read.
    double RecentLevel()
    {
        constexpr DWORD spanBytes = 2 * SAMPLES_PER_SECOND / 5;
        DWORD capturePosition = 0;
        DWORD readPosition = 0;
        if (FAILED(buffer->GetCurrentPosition(&capturePosition, &readPosition))) return -1;
        const DWORD start = (readPosition + BUFFER_BYTES - spanBytes) % BUFFER_BYTES;
        void* parts[2] = {};
        DWORD sizes[2] = {};
        if (FAILED(buffer->Lock(start, spanBytes, &parts[0], &sizes[0], &parts[1], &sizes[1], 0))) return -1;
        double sum = 0;
        for (int part = 0; part < 2; ++part) {
            const int16_t* samples = static_cast<const int16_t*>(parts[part]);
            for (DWORD i = 0; i < sizes[part] / 2; ++i) sum += double(samples[i]) * samples[i];
        }
        buffer->Unlock(parts[0], sizes[0], parts[1], sizes[1]);
        return std::sqrt(sum / (spanBytes / 2));
    }

    // Reads the recent level every 100 ms until it lies within [low, high],
    // for up to limit; returns the last level read.
    double LevelWithin(double low, double high)
    {
        const auto end = std::chrono::steady_clock::now() + LIMIT;
        double level = RecentLevel();
        while ((level < low || level > high) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(100ms);
            level = RecentLevel();
        }
        return level;
    }

private:
    static constexpr DWORD BUFFER_BYTES = 2 * 2 * SAMPLES_PER_SECOND;  // two seconds
    IDirectSoundCapture8* capture = nullptr;
    IDirectSoundCaptureBuffer* buffer = nullptr;
};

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
    MakeTone(tone, SAMPLES_PER_SECOND * 5);
    AudioPlayer player;
    ASSERT_NE(player.device, nullptr);
    player.Play(tone, 0, tone.byteSize, AUDIO_LEVEL_FULL, 0);
    EXPECT_EQ(player.IsChannelFree(0), 0) << "busy as soon as it plays";
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(player.IsChannelFree(0), 0) << "five seconds of sound are still playing";
    EXPECT_TRUE(BecomesFree(player, 0)) << "free once played";

    // A short one, at a volume well down, ends as well.
    Sound blip;
    MakeTone(blip, SAMPLES_PER_SECOND / 10);
    player.Play(blip, 1, blip.byteSize, -3000, 0);
    EXPECT_EQ(player.IsChannelFree(1), 0);
    EXPECT_TRUE(BecomesFree(player, 1));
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
    EXPECT_TRUE(BecomesFree(player, 5));
    for (int32_t channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
        if (channel != 5) {
            EXPECT_EQ(player.IsChannelFree(channel), 0) << channel;
        }
    }
}

TEST(DirectSoundPlaying, TheVolumeSetsTheLevelTheSinkPlays)
{
    SinkMonitor monitor;
    ASSERT_TRUE(monitor.IsRecording());
    Sound tone;
    MakeTone(tone, SAMPLES_PER_SECOND);
    AudioPlayer player;
    ASSERT_NE(player.device, nullptr);
    // The tone is a square wave of amplitude 8000. The recording starts late,
    // by a varying time, and a window of it that holds a gap or a change of
    // volume reads low or in between: each level is waited for.
    player.Play(tone, 0, tone.byteSize, AUDIO_LEVEL_FULL, 1);
    const double full = monitor.LevelWithin(7200, 8800);
    player.Play(tone, 0, tone.byteSize, -2000, 1);
    const double down20dB = monitor.LevelWithin(full * 0.09, full * 0.11);
    player.Play(tone, 0, tone.byteSize, AUDIO_LEVEL_SILENT, 1);
    const double silent = monitor.LevelWithin(0, full / 1000);
    player.StopChannel(0);
    EXPECT_NEAR(full, 8000.0, 800.0);
    EXPECT_NEAR(down20dB / full, 0.1, 0.01) << "full " << full << ", -20 dB " << down20dB;
    EXPECT_LT(silent, full / 1000) << "silent " << silent;
}

}  // namespace
