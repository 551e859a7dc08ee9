// SplitMix64, the random numbers of the generated inputs.
#pragma once

#include <cstdint>

// Advances state and returns the next number: plain 64-bit integer steps, the
// same on every compiler.
inline uint64_t SplitMix64(uint64_t& state)
{
    state += 0x9e3779b97f4a7c15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
