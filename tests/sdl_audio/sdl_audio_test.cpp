// AudioPlayer on the SDL audio output: what the channels play, read back from
// the file that SDL's disk driver writes in real time. The tests wait for what
// they check (a channel coming free, a sound reaching the file) with generous
// limits, and their sounds are long enough that a busy machine, whose test
// and audio threads run late, does not change what plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_holder.h"
#include "engine/audio/sound.h"
#include "engine/platform/sdl/sdl_audio_output.h"
#include "tests/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A sound whose samples are all nonzero and all different from their
// neighbours, so any cut, gap or scaling shows in the output.
void MakeSound(Sound& sound, int32_t count, int32_t sign)
{
    ASSERT_EQ(sound.AllocateSamples(count), SOUND_OK);
    for (int32_t i = 0; i < count; ++i) {
        sound.samples[i] = static_cast<int16_t>(sign * (100 + (i * 37) % 20000));
    }
}

std::vector<int16_t> Samples(const Sound& sound, int32_t count)
{
    return std::vector<int16_t>(sound.samples, sound.samples + count);
}

// Each test gets a fresh player whose output goes to its own file.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        output = directory.SystemPath("mix.raw");
        SdlAudioUseDiskFile(output.c_str());
        ASSERT_TRUE(holder.Create());
        ASSERT_NE(holder.player->device, nullptr) << "SDL's disk audio driver did not open";
    }
    // Polls until the channel is free; false if it is still busy after the limit.
    bool WaitUntilFree(int32_t channel, milliseconds limit = LIMIT)
    {
        return WaitUntil([&] { return holder.IsChannelFree(channel) != 0; }, limit);
    }

    // Polls until the file holds at least count samples from its first nonzero
    // one on; false if it does not after the limit.
    bool WaitUntilHeard(size_t count, milliseconds limit = LIMIT)
    {
        return WaitUntil([&] { return Heard(Written()).size() >= count; }, limit);
    }

    // Closes the device and returns everything it wrote.
    std::vector<int16_t> Output()
    {
        holder.Destroy();
        return Written();
    }

    // What the device has written to the file so far.
    std::vector<int16_t> Written() const
    {
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> mix(bytes.size() / 2);
        for (size_t i = 0; i < mix.size(); ++i) {
            mix[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                          (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
        }
        return mix;
    }

    // The output from its first to its last nonzero sample.
    static std::vector<int16_t> Heard(const std::vector<int16_t>& mix)
    {
        auto first = std::find_if(mix.begin(), mix.end(), [](int16_t s) { return s != 0; });
        auto last = std::find_if(mix.rbegin(), mix.rend(), [](int16_t s) { return s != 0; }).base();
        return first < last ? std::vector<int16_t>(first, last) : std::vector<int16_t>();
    }

    TempDirectory directory;
    fs::path output;
    AudioHolder holder;

private:
    static constexpr milliseconds LIMIT{30000};

    template <typename Condition>
    static bool WaitUntil(Condition condition, milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(milliseconds(5));
        }
        return true;
    }
};

TEST_F(SdlAudioTest, PlaysTheSoundSampleForSampleAndFreesTheFinishedChannel)
{
    // Half a second: still playing when the test looks right after the play.
    Sound sound;
    MakeSound(sound, 8000, 1);
    struct Case {
        const char* name;
        int32_t byteCount;
        int32_t volume;
        int32_t samplesHeard;
    };
    const Case cases[] = {
        {"whole sound at 0 dB", 16000, 0, 8000},
        {"the application calls' volume 255 is full volume", 16000, 255, 8000},
        {"a byte count past the sound plays only the sound", 1 << 30, 0, 8000},
        {"an odd byte count plays whole samples", 15999, 0, 7999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!holder.player) {
            ASSERT_TRUE(holder.Create());
        }
        holder.Play(sound, 3, c.byteCount, c.volume, 0);
        EXPECT_EQ(holder.IsChannelFree(3), 0);
        ASSERT_TRUE(WaitUntilFree(3));
        EXPECT_EQ(holder.player->channelBuffers[3], nullptr);
        EXPECT_EQ(holder.IsChannelFree(3), 1);
        EXPECT_EQ(Heard(Output()), Samples(sound, c.samplesHeard));
    }
}

TEST_F(SdlAudioTest, VolumeIsAGainInHundredthsOfADecibel)
{
    // Each level scales every sample by 10^(level / 2000), to within one step,
    // down to -100 dB, which is silence. The sound starts and ends at full
    // scale, so that even at -90 dB where it starts and ends is heard.
    Sound sound;
    MakeSound(sound, 800, -1);
    sound.samples[0] = INT16_MIN;
    sound.samples[799] = INT16_MIN;
    // -6.02 dB halves the amplitude, -20 dB a tenth, -60 dB a thousandth.
    for (const int32_t level : {-602, -2000, -6000, -9000}) {
        SCOPED_TRACE(level);
        if (!holder.player) {
            ASSERT_TRUE(holder.Create());
        }
        holder.Play(sound, 0, 1600, level, 0);
        ASSERT_TRUE(WaitUntilFree(0));
        std::vector<int16_t> heard = Heard(Output());
        ASSERT_EQ(heard.size(), 800u);
        const double factor = std::pow(10.0, level / 2000.0);
        for (size_t i = 0; i < heard.size(); ++i) {
            ASSERT_NEAR(heard[i], sound.samples[i] * factor, 1.0) << "sample " << i;
        }
    }

    ASSERT_TRUE(holder.Create());
    holder.Play(sound, 0, 1600, -10000, 0);
    ASSERT_TRUE(WaitUntilFree(0));
    EXPECT_TRUE(Heard(Output()).empty());
}

TEST_F(SdlAudioTest, SecondPlayCutsTheFirst)
{
    // Ten seconds long, so that it is still playing when the second play comes
    // once its start has reached the file.
    constexpr int32_t LONG_SAMPLES = 160000;
    Sound longSound;
    Sound shortSound;
    MakeSound(longSound, LONG_SAMPLES, 1);
    MakeSound(shortSound, 800, -1);
    holder.Play(longSound, 5, 2 * LONG_SAMPLES, 0, 0);
    ASSERT_TRUE(WaitUntilHeard(1));
    holder.Play(shortSound, 5, 1600, 0, 0);
    ASSERT_TRUE(WaitUntilFree(5));
    std::vector<int16_t> heard = Heard(Output());
    ASSERT_LT(heard.size(), static_cast<size_t>(LONG_SAMPLES));

    // A start of the long sound, perhaps a moment of silence, then the whole
    // short one and nothing after it.
    auto cut = std::mismatch(heard.begin(), heard.end(), longSound.samples).first;
    const auto playedOfLong = cut - heard.begin();
    EXPECT_GT(playedOfLong, 0);
    EXPECT_LT(playedOfLong, LONG_SAMPLES);
    auto start = std::find_if(cut, heard.end(), [](int16_t s) { return s != 0; });
    EXPECT_EQ(std::vector<int16_t>(start, heard.end()), Samples(shortSound, 800));
}

TEST_F(SdlAudioTest, LoopingChannelStaysBusyUntilStopped)
{
    Sound sound;
    MakeSound(sound, 400, 1);  // 25 ms
    holder.Play(sound, 7, 800, 0, 1);
    ASSERT_TRUE(WaitUntilHeard(4u * 400));
    EXPECT_EQ(holder.IsChannelFree(7), 0) << "played four times over, and on";
    holder.SetChannelVolume(7, 255);
    holder.SetChannelVolume(6, 99);  // a free channel is left alone
    EXPECT_EQ(holder.player->channelVolumes[7], 255);
    EXPECT_EQ(holder.player->channelVolumes[6], 0);
    holder.StopChannel(7);
    EXPECT_EQ(holder.IsChannelFree(7), 1);

    std::vector<int16_t> heard = Heard(Output());
    ASSERT_GE(heard.size(), 4u * 400);
    for (size_t i = 0; i < 4u * 400; ++i) {
        ASSERT_EQ(heard[i], sound.samples[i % 400]) << "sample " << i;
    }
}

TEST_F(SdlAudioTest, ChannelsAddUpAndStopAllFreesThem)
{
    // Two level sounds of a second, started one after the other: wherever they
    // overlap the output is their sum, held within 16 bits.
    struct Case {
        int16_t low;
        int16_t high;
        int16_t sum;
    };
    const Case cases[] = {{1000, 2000, 3000}, {30000, 20000, INT16_MAX}, {-30000, -20000, INT16_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        if (!holder.player) {
            ASSERT_TRUE(holder.Create());
        }
        Sound low;
        Sound high;
        ASSERT_EQ(low.AllocateSamples(16000), SOUND_OK);
        ASSERT_EQ(high.AllocateSamples(16000), SOUND_OK);
        std::fill(low.samples, low.samples + 16000, c.low);
        std::fill(high.samples, high.samples + 16000, c.high);
        holder.Play(low, 1, 32000, 0, 0);
        holder.Play(high, 2, 32000, 0, 0);
        ASSERT_TRUE(WaitUntilFree(1));
        ASSERT_TRUE(WaitUntilFree(2));
        std::vector<int16_t> mix = Output();
        const auto count = [&mix](int16_t value) { return std::count(mix.begin(), mix.end(), value); };
        EXPECT_GT(count(c.sum), 0);
        EXPECT_EQ(count(c.low) + count(c.sum), 16000);
        EXPECT_EQ(count(c.high) + count(c.sum), 16000);
        EXPECT_EQ(count(0) + count(c.low) + count(c.high) + count(c.sum), static_cast<std::ptrdiff_t>(mix.size()));
    }

    // All eight channels at once, looping, until StopAll frees them.
    ASSERT_TRUE(holder.Create());
    Sound level;
    ASSERT_EQ(level.AllocateSamples(400), SOUND_OK);
    std::fill(level.samples, level.samples + 400, int16_t{1000});
    for (int32_t channel = 0; channel < 8; ++channel) {
        holder.Play(level, channel, 800, 0, 1);
    }
    ASSERT_TRUE(WaitUntilHeard(16000));
    holder.StopAll();
    for (int32_t channel = 0; channel < 8; ++channel) {
        EXPECT_EQ(holder.player->channelBuffers[channel], nullptr) << channel;
        EXPECT_EQ(holder.IsChannelFree(channel), 1) << channel;
    }
    std::vector<int16_t> heard = Heard(Output());
    ASSERT_GE(heard.size(), 16000u);
    // Only the mix's first and last chunk may hold some of them without the rest.
    EXPECT_EQ(*std::max_element(heard.begin(), heard.end()), 8000);
    EXPECT_GE(std::count(heard.begin(), heard.end(), int16_t{8000}), 8000) << "all eight together";
}

TEST(SdlAudioNoDeviceTest, WithoutADeviceThePlayerIsInert)
{
    SdlAudioUseDriver("no-such-driver");
    AudioHolder holder;
    ASSERT_TRUE(holder.Create());
    EXPECT_EQ(holder.player->device, nullptr);
    Sound sound;
    ASSERT_EQ(sound.AllocateSamples(100), SOUND_OK);
    holder.Play(sound, 0, 200, 0, 1);
    EXPECT_EQ(holder.IsChannelFree(0), 1);
    holder.SetChannelVolume(0, 0);
    holder.StopAll();
    holder.Destroy();
}

}  // namespace
