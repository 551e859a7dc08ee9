// IMA ADPCM decoding: the stated values, clamping, output size, and agreement
// with a slow decoder written straight from the algorithm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/audio/adpcm_tables.h"
#include "engine/audio/sound.h"

namespace {

std::vector<int16_t> Decode(const std::vector<uint8_t>& codes)
{
    std::vector<int16_t> out(codes.size() * 2);
    Sound::DecodeAdpcm(codes.data(), static_cast<int32_t>(codes.size()), out.data());
    return out;
}

// One code at a time, the difference computed per code.
std::vector<int16_t> SlowDecode(const std::vector<uint8_t>& codes)
{
    std::vector<int16_t> out;
    int32_t predicted = 0;
    int32_t index = 0;
    for (uint8_t byte : codes) {
        for (int32_t code : {byte & 15, byte >> 4}) {
            const int32_t magnitude = code & 7;
            const int32_t step = ADPCM_STEP_TABLE[index];
            int32_t difference = ((step * magnitude) >> 2) + (step >> 3);
            index = std::min(std::max(index + ADPCM_INDEX_TABLE[magnitude], 0), 88);
            if (code & 8) {
                difference = -difference;
            }
            predicted = std::min(std::max(predicted + difference, -32768), 32767);
            out.push_back(static_cast<int16_t>(predicted));
        }
    }
    return out;
}

TEST(AdpcmTest, StatedValuesFromTheStartState)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> codes;
        std::vector<int16_t> samples;
    };
    const Case cases[] = {
        {"0x77: step 7 gives 12, then step 16 gives 30 more", {0x77}, {12, 42}},
        {"0xFF: the same, negative", {0xFF}, {-12, -42}},
        {"0x00: magnitude 0 of step 7", {0x00}, {0, 0}},
        // The index stays at 0 through the zeros, so 0x77 decodes as from the start.
        {"index held at 0", {0x00, 0x00, 0x77}, {0, 0, 0, 0, 12, 42}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.codes), c.samples) << c.name;
    }
}

TEST(AdpcmTest, SamplesAndIndexClampAtTheirLimits)
{
    std::vector<uint8_t> up(20, 0x77);
    std::vector<int16_t> rising = Decode(up);
    EXPECT_TRUE(std::is_sorted(rising.begin(), rising.end()));
    // The eleventh code overshoots to 53707 and is held at 32767 from then on.
    EXPECT_EQ(rising[9], 25041);
    EXPECT_EQ(std::count(rising.begin(), rising.end(), 32767), 30);

    // From index 88 (step 32767) two codes of negative magnitude 0 take 4095,
    // then, at index 87 (step 29794), 3724.
    up.push_back(0x88);
    std::vector<int16_t> after = Decode(up);
    EXPECT_EQ(after[after.size() - 2], 32767 - 4095);
    EXPECT_EQ(after.back(), 32767 - 4095 - 3724);

    std::vector<int16_t> falling = Decode(std::vector<uint8_t>(20, 0xFF));
    EXPECT_TRUE(std::is_sorted(falling.rbegin(), falling.rend()));
    EXPECT_EQ(falling.back(), -32768);
}

TEST(AdpcmTest, WritesExactlyTwoSamplesPerByte)
{
    for (int32_t count : {0, 1, 3, 64}) {
        const std::vector<uint8_t> codes(static_cast<size_t>(count), 0x31);
        std::vector<int16_t> out(static_cast<size_t>(count) * 2 + 4, 0x5555);
        Sound::DecodeAdpcm(codes.data(), count, out.data());
        EXPECT_TRUE(std::all_of(out.end() - 4, out.end(), [](int16_t s) { return s == 0x5555; }))
            << count << " bytes";
        EXPECT_TRUE(std::none_of(out.begin(), out.end() - 4, [](int16_t s) { return s == 0x5555; }))
            << count << " bytes";
    }
    int16_t untouched = 0x5555;
    Sound::DecodeAdpcm(nullptr, -1, &untouched);
    EXPECT_EQ(untouched, 0x5555);
}

TEST(AdpcmTest, MatchesTheSlowDecoderOnRandomCodes)
{
    std::mt19937 random(7);
    std::vector<uint8_t> codes(1 << 16);
    for (uint8_t& byte : codes) {
        byte = static_cast<uint8_t>(random());
    }
    EXPECT_EQ(Decode(codes), SlowDecode(codes));
}

}  // namespace
