// Sound::DecodeAdpcm on any bytes: it must write exactly two samples per byte
// and read nothing past the input (the sanitizers watch both buffers).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + size);
    std::vector<int16_t> output(size * 2 + 1, 0x5A5A);
    Sound::DecodeAdpcm(input.data(), static_cast<int32_t>(size), output.data());
    if (output.back() != 0x5A5A) {
        __builtin_trap();
    }
    return 0;
}
