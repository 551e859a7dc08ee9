// Sound: the sample block and its allocation.
#include "engine/audio/sound.h"

#include <cstddef>
#include <cstdint>
#include <new>

Sound::~Sound()
{
    FreeSamples();
}

void Sound::FreeSamples()
{
    delete[] samples;
    samples = nullptr;
    byteSize = 0;
    sampleCount = 0;
}

int Sound::AllocateSamples(int32_t count)
{
    FreeSamples();
    if (count <= 0) {
        return SOUND_OK;
    }
    if (count > INT32_MAX / 2) {
        return SOUND_OUT_OF_MEMORY;  // byteSize would not fit
    }
    // Zeroed, so whatever a short read or a decoder leaves unwritten is silence.
    samples = new (std::nothrow) int16_t[static_cast<size_t>(count)]();
    if (!samples) {
        return SOUND_OUT_OF_MEMORY;
    }
    sampleCount = count;
    byteSize = count * 2;
    return SOUND_OK;
}
