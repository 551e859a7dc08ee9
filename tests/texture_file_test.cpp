// Texture files: header, palette, pixels, and the files that must be refused.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/temp_directory.h"

namespace {

// A texture file assembled field by field.
struct TextureFile {
    // The defaults make a complete file by themselves: a 0 x 0 direct-colour texture with no key
    // and an empty body, which loads with TEXTURE_OK. A test therefore changes just the fields it
    // is about.
    uint8_t bytesPerPixel = 2;
    uint8_t paletteCount = 0;
    uint16_t format = TEXTURE_DIRECT_COLOR;
    uint32_t width = 0;
    uint32_t height = 0;
    // -1 stands for no colour key, while 0 is a real key.
    int32_t colorKey = -1;
    std::vector<uint8_t> body;  // palette, padding and pixels

    // Lays out a 16-byte header by hand: pixel size at offset 0, palette count at 1, format at 2,
    // width at 4, height at 8, key at 12, then the body. Shifting puts the low byte first whatever
    // the host's byte order, so width 0x00010003 becomes 03 00 01 00.
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> bytes = {bytesPerPixel, paletteCount, static_cast<uint8_t>(format),
                                      static_cast<uint8_t>(format >> 8)};
        // The cast gives the braced list a single element type, which it needs to compile, and
        // turns a key of -1 into four FF bytes.
        for (uint32_t field : {width, height, static_cast<uint32_t>(colorKey)}) {
            for (int shift = 0; shift < 32; shift += 8) {
                bytes.push_back(static_cast<uint8_t>(field >> shift));
            }
        }
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    }
};

class TextureFileTest : public ::testing::Test {
protected:
    // Numbers the files 0.tex, 1.tex and so on, so a later load in the same test never reads an
    // earlier file. The stream is a temporary that closes at the end of its statement, so the
    // bytes are written out before the caller opens the path.
    std::string Write(const std::vector<uint8_t>& bytes)
    {
        std::string name = std::to_string(files++);
        name += ".tex";
        std::string path = (directory / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Loads into the fixture's one texture, so a second call in a test meets whatever the first
    // left there.
    int Load(const std::vector<uint8_t>& bytes) { return texture.CreateFromFile(Write(bytes).c_str()); }

    // A texture that already holds storage and a palette, to show a load frees them.
    void HoldSomething()
    {
        TextureFile held;
        held.format = 1;
        held.paletteCount = 1;
        held.width = 1;
        held.height = 1;
        // One 2-byte palette entry, two bytes of padding to reach a multiple of four, then the
        // single pixel, index 0.
        held.body = {1, 2, 0, 0, 0};
        ASSERT_EQ(Load(held.Bytes()), TEXTURE_OK);
        ASSERT_NE(texture.GetPalette(), nullptr);
    }

    // Must stay declared before directory, which is initialised from it; members are built in
    // declaration order.
    TempDirectory temp;
    const std::filesystem::path directory = temp.Root();
    int files = 0;
    Texture texture;
};

TEST_F(TextureFileTest, DirectColourPixelsFollowTheHeader)
{
    TextureFile file;
    file.width = 0x00010003;  // the upper 16 bits are not read
    file.height = 2;
    file.body = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0xEE};  // and bytes after the pixels are ignored
    ASSERT_EQ(Load(file.Bytes()), TEXTURE_OK);
    EXPECT_EQ(texture.GetWidth(), 3);
    EXPECT_EQ(texture.GetHeight(), 2);
    EXPECT_EQ(texture.bytesPerPixel, 2);
    // 3 is not a power of two, so there is no shift for it.
    EXPECT_EQ(texture.widthShift, -1);
    EXPECT_EQ(texture.GetPalette(), nullptr);
    // 3 x 2 pixels of 2 bytes are 12 bytes; the trailing 0xEE lies outside the comparison.
    EXPECT_EQ(std::memcmp(texture.GetPixels(), file.body.data(), 12), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(texture.GetPixels()) % 4, 0u);
}

TEST_F(TextureFileTest, ColourKeyField)
{
    TextureFile file;
    file.colorKey = -1;
    ASSERT_EQ(Load(file.Bytes()), TEXTURE_OK);
    EXPECT_EQ(texture.HasColorKey(), 0);
    file.colorKey = 0;
    ASSERT_EQ(Load(file.Bytes()), TEXTURE_OK);
    EXPECT_EQ(texture.HasColorKey(), 1);
    EXPECT_EQ(texture.GetColorKey(), 0u);
}

TEST_F(TextureFileTest, PalettesArePaddedToFourBytes)
{
    // Kind 4: 5 entries of 3 bytes and 1 byte of padding; pixels at offset 32.
    TextureFile file;
    file.bytesPerPixel = 4;  // ignored: paletted pixels are 1 byte
    file.paletteCount = 5;
    file.format = 4;
    file.width = 2;
    file.height = 2;
    for (uint8_t i = 0; i < 15; ++i) {
        file.body.push_back(static_cast<uint8_t>(0x10 + i));
    }
    // The padding is deliberately not zero: pixels taken straight after the 15 palette bytes would
    // read FF 04 03 02 and fail the comparison below.
    file.body.push_back(0xFF);
    file.body.insert(file.body.end(), {4, 3, 2, 1});
    ASSERT_EQ(file.Bytes().size(), 36u);
    ASSERT_EQ(Load(file.Bytes()), TEXTURE_OK);
    EXPECT_EQ(texture.bytesPerPixel, 1);
    EXPECT_EQ(texture.paletteCount, 5);
    EXPECT_EQ(std::memcmp(texture.GetPalette(), file.body.data(), 15), 0);
    EXPECT_EQ(std::memcmp(texture.GetPixels(), "\x04\x03\x02\x01", 4), 0);
    // Past the file's entries the palette reads as black, up to index 255.
    EXPECT_EQ(texture.GetPalette()[511], 0);
}

// The count is one byte and cannot hold 256, so 0 stands for it. The 256 entries of 2 bytes fill
// 512 bytes and need no padding. Were 0 taken as no entries, the first pixel would read 0x5A
// instead of 255.
TEST_F(TextureFileTest, PaletteCountZeroMeans256)
{
    TextureFile file;
    file.format = 1;
    file.width = 1;
    file.height = 1;
    file.body.assign(512, 0x5A);
    file.body.push_back(255);
    ASSERT_EQ(Load(file.Bytes()), TEXTURE_OK);
    EXPECT_EQ(texture.paletteCount, 256);
    EXPECT_EQ(texture.GetPixels()[0], 255);
}

TEST_F(TextureFileTest, RefusedFilesLeaveNoStorage)
{
    TextureFile bigDirect;  // 65535 x 65535 x 4 bytes promised, none there
    bigDirect.bytesPerPixel = 4;
    bigDirect.width = 0xFFFF;
    bigDirect.height = 0xFFFF;
    TextureFile shortPixels;
    shortPixels.width = 2;
    shortPixels.height = 2;
    // 2 x 2 pixels of 2 bytes need 8 bytes, and 7 are there.
    shortPixels.body = {1, 2, 3, 4, 5, 6, 7};
    TextureFile shortPalette;
    shortPalette.format = 2;
    shortPalette.paletteCount = 4;
    // Four 2-byte entries need 8 bytes, one more than given. The size stays 0 x 0, so nothing but
    // the palette can be short.
    shortPalette.body = {1, 2, 3, 4, 5, 6, 7};
    TextureFile bigPaletted;  // palette complete, pixels missing
    bigPaletted.format = 2;
    bigPaletted.paletteCount = 1;
    bigPaletted.width = 0xFFFF;
    bigPaletted.height = 0xFFFF;
    bigPaletted.body = {1, 2, 0, 0, 9};
    TextureFile oddPixelSize;
    // No pixels are promised, so the pixel size is the one reason to refuse this file.
    oddPixelSize.bytesPerPixel = 3;
    TextureFile narrowDirect;  // direct colour is drawn 2 bytes a pixel
    narrowDirect.bytesPerPixel = 1;
    narrowDirect.width = 1;
    narrowDirect.height = 1;
    // The one promised byte is present, so the refusal cannot come from a short body.
    narrowDirect.body = {7};
    TextureFile badKind;
    badKind.format = 6;
    std::vector<uint8_t> shortHeader = TextureFile().Bytes();
    // One byte short of a header: the last byte of the colour key is missing.
    shortHeader.resize(15);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int result;
    };
    const Case cases[] = {
        {"empty file", {}, TEXTURE_BAD_FILE},
        {"short header", shortHeader, TEXTURE_BAD_FILE},
        {"oversized direct", bigDirect.Bytes(), TEXTURE_BAD_FILE},
        {"short pixels", shortPixels.Bytes(), TEXTURE_BAD_FILE},
        {"short palette", shortPalette.Bytes(), TEXTURE_BAD_FILE},
        {"oversized paletted", bigPaletted.Bytes(), TEXTURE_BAD_FILE},
        {"3 bytes per pixel", oddPixelSize.Bytes(), TEXTURE_BAD_FILE},
        {"1-byte direct colour", narrowDirect.Bytes(), TEXTURE_BAD_FILE},
        {"palette kind 6", badKind.Bytes(), TEXTURE_BAD_PALETTE_KIND},
    };
    for (const Case& c : cases) {
        // Refills the texture before every case. On an empty texture the null checks below would
        // pass even if a refused load left the old storage in place.
        HoldSomething();
        EXPECT_EQ(Load(c.bytes), c.result) << c.name;
        EXPECT_EQ(texture.storage, nullptr) << c.name;
        EXPECT_EQ(texture.GetPixels(), nullptr) << c.name;
        EXPECT_EQ(texture.GetPalette(), nullptr) << c.name;
    }
}

// A file of 4 GiB + 26 bytes starting with a good 16-byte texture: its size
// cut to 32 bits would load that texture from the file's first bytes.
TEST_F(TextureFileTest, FilesTooLargeToCountAreRefused)
{
    const uint64_t GiB = uint64_t{1} << 30;
    TextureFile small;
    small.width = 1;
    small.height = 1;
    small.body = {0x34, 0x12};
    // 2 GiB is the first size past a signed 32-bit count. The last size cut to 32 bits is 26,
    // enough for the 18 bytes of the small texture.
    for (const uint64_t size : {2 * GiB, 3 * GiB, 4 * GiB + 26}) {
        HoldSomething();
        temp.WriteHollow("big.tex", size);
        {
            const std::vector<uint8_t> bytes = small.Bytes();
            // Opening for both reading and writing keeps the existing length; output mode alone
            // would truncate the file to the 18 bytes written. The inner block closes the stream
            // before the load opens the file.
            std::fstream file(temp.SystemPath("big.tex"), std::ios::binary | std::ios::in | std::ios::out);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        EXPECT_EQ(texture.CreateFromFile(temp.Path("big.tex").c_str()), TEXTURE_TOO_LARGE) << size;
        EXPECT_EQ(texture.storage, nullptr) << size;
        EXPECT_EQ(texture.GetPalette(), nullptr) << size;
    }
}

TEST_F(TextureFileTest, MissingFilesAndLongNamesDoNotOpen)
{
    HoldSomething();
    EXPECT_EQ(texture.CreateFromFile((directory / "missing.tex").string().c_str()), TEXTURE_CANNOT_OPEN);
    EXPECT_EQ(texture.storage, nullptr);
    EXPECT_EQ(texture.GetPalette(), nullptr);
    // Both names exist; the one of 256 characters is refused for its length.
    std::string base = (directory / "").string();
    std::string name255 = base;
    // The limit covers the whole path, so the directory's part counts towards the 255. That part
    // must not be longer than 255, or the unsigned subtraction wraps.
    name255.append(255 - base.size(), 'a');
    std::string name256 = name255;
    name256.push_back('a');
    for (const std::string& name : {name255, name256}) {
        // A bare default header is a valid 0 x 0 texture, so the shorter name can load with
        // TEXTURE_OK.
        std::vector<uint8_t> bytes = TextureFile().Bytes();
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 16);
    }
    EXPECT_EQ(texture.CreateFromFile(name255.c_str()), TEXTURE_OK);
    EXPECT_EQ(texture.CreateFromFile(name256.c_str()), TEXTURE_CANNOT_OPEN);
}

}  // namespace
