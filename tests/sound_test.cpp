// Sound: loading headerless sample files and the sample block itself.
#include "engine/audio/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Each test puts a Sound through LoadRaw or AllocateSamples and checks the result code, the sizes
// and the samples against values worked out by hand. Write stores bytes in the fixture's directory
// and gives back the path to load; Samples copies the block into a vector that can be compared
// whole. The directory is made anew for each test, so no file passes from one test to another.
class SoundTest : public ::testing::Test {
protected:
    std::string Write(const char* name, const std::vector<uint8_t>& bytes)
    {
        directory.Write(name, std::string(bytes.begin(), bytes.end()));
        return directory.Path(name);
    }

    static std::vector<int16_t> Samples(const Sound& sound)
    {
        return std::vector<int16_t>(sound.GetSamples(), sound.GetSamples() + sound.GetSampleCount());
    }

    TempDirectory directory;
};

TEST_F(SoundTest, LoadsLittleEndianSamplesAndDropsAnOddLastByte)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t byteSize;
        std::vector<int16_t> samples;
    };
    // Bytes pair up low byte first: FF FF is 0xFFFF, which is -1, and 00 80 is 0x8000, which is
    // -32768.
    const Case cases[] = {
        {"ten bytes", {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12}, 10,
         {1, -1, -32768, 32767, 0x1234}},
        {"seven bytes", {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04}, 7, {1, 2, 3}},
        {"one byte", {0x09}, 1, {}},
        {"empty", {}, 0, {}},
    };
    for (const Case& c : cases) {
        Sound sound;
        ASSERT_EQ(sound.LoadRaw(Write(c.name, c.bytes).c_str()), SOUND_OK) << c.name;
        // byteSize keeps the odd byte that the sample count drops: seven bytes give byteSize 7 and
        // 7 / 2 = 3 samples.
        EXPECT_EQ(sound.byteSize, c.byteSize) << c.name;
        EXPECT_EQ(sound.GetSampleCount(), static_cast<int32_t>(c.samples.size())) << c.name;
        EXPECT_EQ(Samples(sound), c.samples) << c.name;
        EXPECT_EQ(sound.sampleRate, 16000) << c.name;
    }
}

TEST_F(SoundTest, FailedOpenKeepsTheSamplesHeldAndALoadReplacesThem)
{
    Sound sound;
    ASSERT_EQ(sound.LoadRaw(Write("first", {0x05, 0x00, 0x06, 0x00}).c_str()), SOUND_OK);
    const std::vector<int16_t> first = {5, 6};

    EXPECT_EQ(sound.LoadRaw(directory.Path("missing").c_str()), SOUND_CANNOT_OPEN);
    EXPECT_EQ(sound.LoadRaw(std::string(300, 'a').c_str()), SOUND_CANNOT_OPEN);
    // A directory exists, and on some systems opening one for reading succeeds, so it needs its
    // own case.
    EXPECT_EQ(sound.LoadRaw(TempDirectory::EnginePath(directory.Root()).c_str()), SOUND_CANNOT_OPEN);
    EXPECT_EQ(sound.byteSize, 4);
    EXPECT_EQ(Samples(sound), first);

    ASSERT_EQ(sound.LoadRaw(Write("second", {0x07, 0x00, 0x08, 0x00, 0x09, 0x00}).c_str()), SOUND_OK);
    EXPECT_EQ(sound.byteSize, 6);
    EXPECT_EQ(Samples(sound), (std::vector<int16_t>{7, 8, 9}));
}

// Files of 2 GiB and more (hollow, so nothing is read) are refused whole; a
// size cut to 32 bits would have loaded 10 bytes of the last one.
TEST_F(SoundTest, FilesTooLargeToCountAreRefusedAndTheSamplesKept)
{
    Sound sound;
    ASSERT_EQ(sound.LoadRaw(Write("first", {0x05, 0x00, 0x06, 0x00}).c_str()), SOUND_OK);
    const uint64_t GiB = uint64_t{1} << 30;
    // 2 GiB is 2^31, one more than an int32_t can hold.
    for (const uint64_t size : {2 * GiB, 3 * GiB, 4 * GiB + 10}) {
        directory.WriteHollow("big", size);
        EXPECT_EQ(sound.LoadRaw(directory.Path("big").c_str()), SOUND_TOO_LARGE) << size;
        EXPECT_EQ(sound.byteSize, 4) << size;
        EXPECT_EQ(Samples(sound), (std::vector<int16_t>{5, 6})) << size;
    }
}

// A file that reads shorter than its size says: a kernel attribute file
// claims a page and holds a few bytes. The rest of the block must be silence,
// not whatever the allocation held.
TEST_F(SoundTest, ALoadThatComesUpShortLeavesTheRestSilent)
{
    const char* path = "/sys/devices/system/cpu/online";
    if (!fs::exists(path)) {
        GTEST_SKIP() << path << " is not there to read short";
    }
    Sound sound;
    ASSERT_EQ(sound.LoadRaw(path), SOUND_OK);
    // The text read may fill up to 8 samples (16 bytes); the count must go beyond that, or no
    // silent tail would be left to check.
    ASSERT_GT(sound.GetSampleCount(), 8);
    const std::vector<int16_t> samples = Samples(sound);
    // Two text characters make up the first sample, so a non-zero value proves that something was
    // read.
    EXPECT_NE(samples[0], 0);
    EXPECT_EQ(std::count(samples.begin() + 8, samples.end(), 0), sound.GetSampleCount() - 8);
}

TEST_F(SoundTest, AllocatedSamplesAreSilent)
{
    Sound sound;
    ASSERT_EQ(sound.AllocateSamples(1000), SOUND_OK);
    EXPECT_EQ(sound.byteSize, 2000);
    const std::vector<int16_t> samples = Samples(sound);
    EXPECT_EQ(std::count(samples.begin(), samples.end(), 0), 1000);
    // INT32_MAX samples would need 4294967294 bytes. Unlike a failed load, a failed allocation
    // does not keep the earlier block: the pointer is null and the count 0.
    EXPECT_EQ(sound.AllocateSamples(INT32_MAX), SOUND_OUT_OF_MEMORY);
    EXPECT_EQ(sound.GetSamples(), nullptr);
    EXPECT_EQ(sound.GetSampleCount(), 0);
}

}  // namespace
