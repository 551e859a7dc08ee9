// The PNG writer: a file that a reader takes apart chunk by chunk, with its
// checksums and pixels, and the size of a game picture.
#include "capture/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "capture/input_script.h"
#include "tests/temp_directory.h"
#include "tools/drelk-replay/event_source.h"
#include "tools/drelk-replay/run_replay.h"

namespace {

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// The zlib stream inflated by zlib itself, which must find exactly size bytes in it.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& stream, size_t size)
{
    std::vector<uint8_t> bytes(size + 1);
    uLongf length = static_cast<uLongf>(bytes.size());
    EXPECT_EQ(uncompress(bytes.data(), &length, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
    bytes.resize(length);
    return bytes;
}

// The standard CRC-32, bit by bit: the reader's own, independent of the writer's table.
uint32_t SlowCrc32(const uint8_t* bytes, size_t count)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

TEST(PngWriter, WritesCheckedChunksAndThePixelsWidenedToEightBits)
{
    // 3 x 2 pixels: white, red, green / blue, black, a mid grey.
    const Rgb565 pixels[] = {Rgb565{0xFFFF}, Rgb565{0xF800}, Rgb565{0x07E0},
                             Rgb565{0x001F}, Rgb565{0x0000}, Rgb565{0x8410}};
    const TempDirectory folder;
    const auto path = folder.SystemPath("picture.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(path, pixels, 3, 2, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(file.size(), 8u);
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    std::vector<std::string> types;
    std::vector<uint8_t> header;
    std::vector<uint8_t> zlib;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = BigEndian(file, at);
        ASSERT_LE(at + 12 + length, file.size());
        const std::string type(file.begin() + at + 4, file.begin() + at + 8);
        EXPECT_EQ(BigEndian(file, at + 8 + length), SlowCrc32(file.data() + at + 4, length + 4)) << type;
        const std::vector<uint8_t> data(file.begin() + at + 8, file.begin() + at + 8 + length);
        if (type == "IHDR") header = data;
        if (type == "IDAT") zlib.insert(zlib.end(), data.begin(), data.end());
        types.push_back(type);
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(header, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 2, 0, 0, 0}));

    // Filter type 0 before each row, then the pixels' bytes.
    EXPECT_EQ(Inflate(zlib, 20), (std::vector<uint8_t>{0, 255, 255, 255, 255, 0, 0, 0, 255, 0,  //
                                                      0, 0, 0, 255, 0, 0, 0, 132, 130, 132}));
}

// A picture of play, as on the page that shows the game, is a few kilobytes,
// not the 230 KB of its pixels as they are.
TEST(PngWriter, CompressesAGamePicture)
{
    std::vector<ScriptEvent> script;
    std::string error;
    ASSERT_TRUE(LoadInputScript(REPLAY_TEST_DATA "/../docs/play.txt", script, error)) << error;
    ScriptEventSource source(script);
    ReplaySession session;
    RunReplay(session, source, 170, nullptr, false);
    const std::vector<uint8_t> png = EncodePng(session.FrameBuffer(), session.Width(), session.Height());
    EXPECT_LT(png.size(), 20000u);
}

TEST(PngWriter, AnUnwritablePathIsAnError)
{
    const Rgb565 pixel;
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-directory/x.png", &pixel, 1, 1, error));
    EXPECT_NE(error.find("/nonexistent-directory/x.png"), std::string::npos);
}

}  // namespace
