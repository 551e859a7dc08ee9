// tovi-play's ADPCM file loader on any file: an empty file is refused in
// words, any other gives two samples per byte, the same as decoding the bytes
// directly.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/base/engine_assert.h"
#include "fuzz/scratch_file.h"
#include "tools/tovi-play/play_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFile scratch("adpcm_file_fuzz");
    const char* path = scratch.Write(data, size);
    Sound sound;
    const PlayFileProblem problem = LoadPlayFile(path, true, sound);
    if (size == 0) {
        TOVI_ASSERT(problem == PlayFileProblem::Empty);
        TOVI_ASSERT(!DescribePlayFileProblem(problem, path, true).empty());
        return 0;
    }
    TOVI_ASSERT(problem == PlayFileProblem::None);
    TOVI_ASSERT(sound.GetSampleCount() == static_cast<int32_t>(2 * size));
    std::vector<int16_t> direct(2 * size);
    Sound::DecodeAdpcm(data, static_cast<int32_t>(size), direct.data());
    TOVI_ASSERT(std::memcmp(direct.data(), sound.GetSamples(), direct.size() * sizeof(int16_t)) == 0);
    return 0;
}
