// FNV-1a 64: the hash of the frame trace's view, playfield and frame buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/rgb565.h"

constexpr uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

// Folds bytes into a running hash; start from FNV_OFFSET_BASIS.
inline uint64_t FnvAddBytes(uint64_t hash, const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * FNV_PRIME;
    }
    return hash;
}

inline uint64_t FnvHashBytes(const uint8_t* bytes, size_t count)
{
    return FnvAddBytes(FNV_OFFSET_BASIS, bytes, count);
}

// Pixels as two bytes each, low byte first, whatever the machine's byte order.
inline uint64_t FnvHashPixels(const Rgb565* pixels, size_t count)
{
    uint64_t hash = FNV_OFFSET_BASIS;
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ (pixels[i].value & 0xFFu)) * FNV_PRIME;
        hash = (hash ^ (pixels[i].value >> 8)) * FNV_PRIME;
    }
    return hash;
}
