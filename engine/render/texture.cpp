// Texture: creation, release, fill and the power-of-two helpers.
#include "engine/render/texture.h"

#include <cstdint>
#include <cstring>

#include "engine/base/engine_assert.h"
#include "engine/runtime/memory.h"

namespace {

// The accepted sizes all divide 4, so Fill gets a whole number of pixels per 32-bit word; 0, the
// value Release leaves, is refused.
bool IsValidPixelSize(uint8_t pixelBytes)
{
    return pixelBytes == 1 || pixelBytes == 2 || pixelBytes == 4;
}

}  // namespace

Texture::~Texture()
{
    FreeStorage();
}

void Texture::FreeStorage()
{
    // The palette is a block of its own, while pixels only points into storage and so is not freed
    // separately.
    MemFree(palette);
    MemFree(storage);
    // Without the nulling, the destructor would free the same blocks again after a Release.
    palette = nullptr;
    storage = nullptr;
    pixels = nullptr;
}

bool Texture::AllocatePixels(uint64_t byteCount)
{
    // Four spare bytes leave room to round `pixels` up to a 4-byte boundary.
    if (byteCount > SIZE_MAX - 4) {
        return false;
    }
    storage = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(byteCount) + 4));
    if (storage == nullptr) {
        return false;
    }
    uintptr_t address = reinterpret_cast<uintptr_t>(storage);
    // Skips 0 to 3 bytes: an address ending in binary 01 moves up by 3, an aligned one by 0.
    pixels = storage + ((4 - (address & 3)) & 3);
    return true;
}

int Texture::Create(uint16_t textureFormat, uint16_t textureWidth, uint16_t textureHeight,
                    uint8_t pixelBytes)
{
    TOVI_ASSERT(IsValidPixelSize(pixelBytes));
    FreeStorage();
    width = textureWidth;
    height = textureHeight;
    bytesPerPixel = pixelBytes;
    format = textureFormat;
    // Widened before multiplying, since 65535 x 65535 x 4 does not fit in 32 bits. On failure the
    // size fields already hold the new values while pixels is null.
    if (!AllocatePixels(uint64_t{textureWidth} * textureHeight * pixelBytes)) {
        return TEXTURE_OUT_OF_MEMORY;
    }
    widthShift = static_cast<int16_t>(Log2IfPowerOfTwo(width));
    return TEXTURE_OK;
}

int Texture::Create(uint16_t textureFormat, uint16_t textureWidth, uint16_t textureHeight,
                    const void* data, uint8_t pixelBytes, const uint32_t* colorKeyValue)
{
    TOVI_ASSERT(IsValidPixelSize(pixelBytes));
    width = textureWidth;
    height = textureHeight;
    bytesPerPixel = pixelBytes;
    format = textureFormat;
    uint64_t byteCount = uint64_t{textureWidth} * textureHeight * pixelBytes;
    if (!AllocatePixels(byteCount)) {
        return TEXTURE_OUT_OF_MEMORY;
    }
    // An image with no pixels never touches data, which may then be null.
    if (byteCount != 0) {
        std::memcpy(pixels, data, static_cast<size_t>(byteCount));
    }
    // Without a key the old colorKey value stays, so hasColorKey must be tested first.
    hasColorKey = colorKeyValue != nullptr ? 1 : 0;
    if (colorKeyValue != nullptr) {
        colorKey = *colorKeyValue;
    }
    widthShift = static_cast<int16_t>(Log2IfPowerOfTwo(width));
    return TEXTURE_OK;
}

void Texture::Release()
{
    FreeStorage();
    paletteCount = 0;
    width = 0;
    height = 0;
    bytesPerPixel = 0;
}

namespace {

template <typename Word>
void FillRows(uint8_t* pixels, int32_t rowBytes, const Rect& rect, int32_t pixelsPerWord,
              int32_t bytesPerPixel, Word value)
{
    int32_t words = (rect.right - rect.left) / pixelsPerWord;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        // Rows need not start on a Word boundary (3 one-byte pixels put row 1 at offset 3), hence
        // the memcpy below.
        uint8_t* row = pixels + static_cast<size_t>(y) * rowBytes +
                       static_cast<size_t>(rect.left) * bytesPerPixel;
        for (int32_t i = 0; i < words; ++i) {
            std::memcpy(row + static_cast<size_t>(i) * sizeof(Word), &value, sizeof(Word));
        }
    }
}

}  // namespace

void Texture::Fill(uint32_t value, const Rect* rect, bool wordMode)
{
    Rect area = rect != nullptr ? *rect : Rect{0, 0, width, height};
    TOVI_ASSERT(area.left >= 0 && area.top >= 0 && area.right <= width && area.bottom <= height);
    TOVI_ASSERT(IsValidPixelSize(bytesPerPixel));
    int32_t rowBytes = int32_t{width} * bytesPerPixel;
    if (wordMode && bytesPerPixel != 4) {
        int32_t pixelsPerWord = 4 / bytesPerPixel;
        // FillRows drops the remainder of its division, so a width of 7 one-byte pixels would
        // leave the last 3 unwritten.
        TOVI_ASSERT((area.right - area.left) % pixelsPerWord == 0);
        FillRows<uint32_t>(pixels, rowBytes, area, pixelsPerWord, bytesPerPixel, value);
    } else if (bytesPerPixel == 1) {
        FillRows<uint8_t>(pixels, rowBytes, area, 1, 1, static_cast<uint8_t>(value));
    } else if (bytesPerPixel == 2) {
        FillRows<uint16_t>(pixels, rowBytes, area, 1, 2, static_cast<uint16_t>(value));
    } else {
        FillRows<uint32_t>(pixels, rowBytes, area, 1, 4, value);
    }
}

int Log2IfPowerOfTwo(uint32_t n)
{
    if (n == 1) {
        return 0;
    }
    int k = 1;
    // Held in 64 bits: for n above 2^31 a 32-bit power would wrap to 0 and the loop would never
    // end. For 300 it stops at 512, giving -1.
    uint64_t power = 2;
    while (power < n) {
        power <<= 1;
        ++k;
    }
    return power == n ? k : -1;
}

uint32_t NextPowerOfTwo(uint32_t n)
{
    // n & -n keeps the lowest set bit: 8 gives 8 and returns, 12 gives 4 and goes on to 16.
    if ((n & (0u - n)) == n) {
        return n;
    }
    uint64_t power = 2;
    while (power < n) {
        power <<= 1;
    }
    // Above 2^31 there is no 32-bit power of two; 0 says so.
    return static_cast<uint32_t>(power);
}
