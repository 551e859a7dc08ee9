// Sound::LoadRaw on any file, through the data-file layer: the samples must be
// the file's bytes, little-endian, with a last odd byte counted but not loaded.
#include <cstddef>
#include <cstdint>

#include "engine/audio/sound.h"
#include "engine/base/engine_assert.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFile scratch("sound_file_fuzz");
    Sound sound;
    TOVI_ASSERT(sound.LoadRaw(scratch.Write(data, size)) == SOUND_OK);
    TOVI_ASSERT(sound.byteSize == static_cast<int32_t>(size));
    TOVI_ASSERT(sound.GetSampleCount() == static_cast<int32_t>(size / 2));
    for (int32_t i = 0; i < sound.GetSampleCount(); ++i) {
        const auto expected = static_cast<int16_t>(data[2 * i] | data[2 * i + 1] << 8);
        TOVI_ASSERT(sound.GetSamples()[i] == expected);
    }
    return 0;
}
