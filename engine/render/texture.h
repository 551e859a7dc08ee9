// Texture: an image in memory that Draw2D draws, with its pixel storage,
// optional palette and colour key; and two power-of-two helpers.
#pragma once

#include <cstdint>

#include "engine/render/geometry.h"

// Format bits. A format with neither of the first two is paletted: 1 byte per
// pixel, each an index into the palette, and its low 13 bits are the palette kind.
constexpr uint16_t TEXTURE_NOT_DRAWABLE = 0x8000;
constexpr uint16_t TEXTURE_DIRECT_COLOR = 0x4000;
constexpr uint16_t TEXTURE_PALETTE_KIND = 0x1FFF;

// Results of the create operations.
constexpr int TEXTURE_OK = 0;
constexpr int TEXTURE_CANNOT_OPEN = 3;
constexpr int TEXTURE_OUT_OF_MEMORY = 4;
constexpr int TEXTURE_BAD_PALETTE_KIND = 6;
// The file ends before the palette or the pixels its header promises, or its
// header gives a bytes-per-pixel value other than 1, 2 or 4.
constexpr int TEXTURE_BAD_FILE = 7;
constexpr int TEXTURE_NO_FILE_SIZE = 8;
// The file is 2 GiB or larger: more than a load can hold.
constexpr int TEXTURE_TOO_LARGE = 9;

// Pixels are stored row after row from the top, width x bytesPerPixel bytes a
// row with no gaps, from `pixels`, which lies 4-byte aligned inside `storage`.
struct Texture {
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t widthShift = 0;
    uint16_t format = 0;
    uint16_t paletteCount = 0;
    uint8_t bytesPerPixel = 0;
    uint8_t hasColorKey = 0;
    uint32_t colorKey = 0;
    uint8_t* storage = nullptr;
    uint8_t* pixels = nullptr;
    uint8_t* palette = nullptr;

    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Frees what the texture holds and allocates undefined pixels of the given
    // size; the colour key and palette count stay. 0, or 4 when out of memory.
    int Create(uint16_t textureFormat, uint16_t textureWidth, uint16_t textureHeight,
               uint8_t pixelBytes);
    // Copies width x height x pixelBytes bytes of data into new storage and takes
    // the colour key from colorKeyValue (none when null). For a new or released
    // texture: storage already held is not freed. 0, or 4 when out of memory.
    int Create(uint16_t textureFormat, uint16_t textureWidth, uint16_t textureHeight,
               const void* data, uint8_t pixelBytes, const uint32_t* colorKeyValue);
    // Loads a texture file; 0 or one of the TEXTURE_ results. After a failure
    // the texture holds neither storage nor palette.
    int CreateFromFile(const char* fileName);
    // Frees storage and palette and zeroes the size; format and key stay.
    void Release();
    // Writes value into every pixel of rect (null: the whole texture). In word
    // mode on 1- or 2-byte pixels each write stores all 32 bits of value,
    // covering 4 or 2 pixels.
    void Fill(uint32_t value, const Rect* rect, bool wordMode);

    uint16_t GetWidth() const { return width; }
    uint16_t GetHeight() const { return height; }
    uint16_t GetFormat() const { return format; }
    uint8_t* GetPixels() const { return pixels; }
    uint8_t* GetPalette() const { return palette; }
    uint8_t HasColorKey() const { return hasColorKey; }
    uint32_t GetColorKey() const { return colorKey; }

private:
    // Frees storage and palette and nulls every pointer.
    void FreeStorage();
    // Allocates storage for byteCount bytes with `pixels` 4-byte aligned in it.
    bool AllocatePixels(uint64_t byteCount);
};

// log2(n) when n is a power of two, else -1 (and -1 for 0).
int Log2IfPowerOfTwo(uint32_t n);
// n when it is 0 or a power of two, else the next power of two above it.
uint32_t NextPowerOfTwo(uint32_t n);
