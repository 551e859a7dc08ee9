// Texture: creation, release, fill and the power-of-two helpers.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(Texture, PowerOfTwoHelpers)
{
    // Zero and numbers that are not powers of two give -1, which keeps them apart from 1, whose
    // logarithm is 0.
    const std::pair<uint32_t, int> logs[] = {{0, -1}, {1, 0}, {2, 1}, {3, -1}, {128, 7}, {320, -1}, {0x80000000u, 31}};
    for (auto [n, log] : logs) {
        EXPECT_EQ(Log2IfPowerOfTwo(n), log) << n;
    }
    // Powers of two, and 0, come back unchanged. Above 0x80000000 the next power would be 2 to the
    // 32nd, which does not fit, and the result is 0.
    const std::pair<uint32_t, uint32_t> nexts[] = {{0, 0}, {1, 1}, {3, 4}, {5, 8}, {128, 128}, {129, 256},
                                                   {320, 512}, {0x80000001u, 0}};
    for (auto [n, next] : nexts) {
        EXPECT_EQ(NextPowerOfTwo(n), next) << n;
    }
}

TEST(Texture, CreateWithDataCopiesThePixelsAndTakesTheKey)
{
    const uint16_t image[6] = {1, 2, 3, 4, 5, 6};
    uint32_t key = 0xF81F;
    Texture texture;
    ASSERT_EQ(texture.Create(TEXTURE_DIRECT_COLOR, 3, 2, image, 2, &key), TEXTURE_OK);
    EXPECT_EQ(texture.GetWidth(), 3);
    EXPECT_EQ(texture.GetHeight(), 2);
    EXPECT_EQ(texture.GetFormat(), TEXTURE_DIRECT_COLOR);
    EXPECT_EQ(texture.widthShift, -1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(texture.GetPixels()) % 4, 0u);
    EXPECT_EQ(std::memcmp(texture.GetPixels(), image, sizeof image), 0);
    EXPECT_EQ(texture.HasColorKey(), 1);
    EXPECT_EQ(texture.GetColorKey(), 0xF81Fu);
    texture.Release();
    // A null key clears the one set by the first Create. The 4 x 1 size reads just the first four
    // of the six pixels, and width 4 gives shift 2.
    ASSERT_EQ(texture.Create(TEXTURE_DIRECT_COLOR, 4, 1, image, 2, nullptr), TEXTURE_OK);
    EXPECT_EQ(texture.HasColorKey(), 0);
    EXPECT_EQ(texture.widthShift, 2);
}

// The overload without pixel data takes no key, so it leaves the key and palette count as they
// were, unlike the overload above, where a null key clears it.
TEST(Texture, CreateEmptyFreesFirstAndKeepsKeyAndPaletteCount)
{
    Texture texture;
    uint32_t key = 7;
    const uint8_t image[4] = {};
    ASSERT_EQ(texture.Create(1, 2, 2, image, 1, &key), TEXTURE_OK);
    texture.paletteCount = 9;
    // Called with no Release in between, on a texture that still holds the 2 x 2 image.
    ASSERT_EQ(texture.Create(TEXTURE_DIRECT_COLOR, 128, 88, 2), TEXTURE_OK);
    EXPECT_EQ(texture.GetWidth(), 128);
    EXPECT_EQ(texture.widthShift, 7);
    EXPECT_EQ(texture.bytesPerPixel, 2);
    EXPECT_EQ(texture.HasColorKey(), 1);
    EXPECT_EQ(texture.GetColorKey(), 7u);
    EXPECT_EQ(texture.paletteCount, 9);
    EXPECT_NE(texture.GetPixels(), nullptr);
}

TEST(Texture, ReleaseTwiceIsHarmless)
{
    Texture texture;
    ASSERT_EQ(texture.Create(0x4000, 5, 3, 4), TEXTURE_OK);
    texture.Release();
    texture.Release();
    EXPECT_EQ(texture.GetPixels(), nullptr);
    EXPECT_EQ(texture.storage, nullptr);
    EXPECT_EQ(texture.GetPalette(), nullptr);
    EXPECT_EQ(texture.GetWidth(), 0);
    EXPECT_EQ(texture.GetHeight(), 0);
    EXPECT_EQ(texture.bytesPerPixel, 0);
    // The format outlives Release, unlike the sizes and pointers.
    EXPECT_EQ(texture.GetFormat(), 0x4000);
}

// Fills a texture of the given pixel size, then returns its bytes.
std::vector<uint8_t> Filled(uint8_t pixelBytes, uint16_t width, uint16_t height, uint32_t value, const Rect* rect,
                            bool wordMode)
{
    Texture texture;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has one
    // to return.
    EXPECT_EQ(texture.Create(0x4000, width, height, pixelBytes), TEXTURE_OK);
    // The 0xAA background makes any byte that Fill leaves alone, or wrongly touches, visible to
    // the caller.
    std::memset(texture.GetPixels(), 0xAA, size_t{width} * height * pixelBytes);
    texture.Fill(value, rect, wordMode);
    // Copies the pixels out, since the texture is destroyed on return.
    return std::vector<uint8_t>(texture.GetPixels(), texture.GetPixels() + size_t{width} * height * pixelBytes);
}

TEST(Texture, FillWritesTheRectangleOnly)
{
    // Whole texture, pixel mode: every pixel gets the low bytes of the value.
    EXPECT_EQ(Filled(1, 3, 2, 0x12345678, nullptr, false), std::vector<uint8_t>(6, 0x78));
    std::vector<uint8_t> words = Filled(4, 2, 1, 0x12345678, nullptr, true);
    EXPECT_EQ(words, (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12}))
        << "word mode is ignored for 4-byte pixels";
    // Word mode on 2-byte pixels writes both halves of the value.
    Rect rect{1, 1, 5, 2};
    // Right and bottom are exclusive, so the rectangle covers pixels 1 to 4 of row 1.
    std::vector<uint8_t> pairs = Filled(2, 6, 2, 0x11112222, &rect, true);
    std::vector<uint8_t> expected(24, 0xAA);
    const uint8_t pair[4] = {0x22, 0x22, 0x11, 0x11};
    for (int i = 0; i < 8; ++i) {
        // A row is 6 x 2 = 12 bytes, so row 1 begins at byte 12 and its pixel 1 at byte 14. The 4
        // pixels take 8 bytes, alternating the low half 0x2222 and the high half 0x1111.
        expected[12 + 2 + i] = pair[i % 4];
    }
    EXPECT_EQ(pairs, expected);
    // 2-byte pixels without word mode get the low 16 bits.
    Rect corner{0, 0, 1, 1};
    std::vector<uint8_t> one = Filled(2, 2, 2, 0xABCD1234, &corner, false);
    EXPECT_EQ(one, (std::vector<uint8_t>{0x34, 0x12, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
}

TEST(Texture, ProgrammingErrorsStop)
{
    Texture texture;
    // A death test runs its statement in a child process, so the texture here is untouched and can
    // be used again below.
    EXPECT_DEATH(texture.Create(0x4000, 2, 2, 3), "assertion failed");
    const uint8_t image[4] = {};
    EXPECT_DEATH(texture.Create(0x4000, 2, 2, image, 0, nullptr), "assertion failed");
    ASSERT_EQ(texture.Create(0x4000, 6, 2, 2), TEXTURE_OK);
    // One pixel past the width of 6.
    Rect outside{0, 0, 7, 2};
    EXPECT_DEATH(texture.Fill(0, &outside, false), "assertion failed");
    Rect negative{-1, 0, 2, 2};
    EXPECT_DEATH(texture.Fill(0, &negative, false), "assertion failed");
    // Word mode writes 2-byte pixels in pairs, and a width of 3 leaves one over.
    Rect odd{0, 0, 3, 2};
    EXPECT_DEATH(texture.Fill(0, &odd, true), "assertion failed");
}

}  // namespace
