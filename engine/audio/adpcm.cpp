// IMA ADPCM decoding of a headerless nibble stream.
#include <algorithm>
#include <array>

#include "engine/audio/adpcm_tables.h"
#include "engine/audio/sound.h"

namespace {

// The signed difference of every (step index, code) pair, built at compile time:
// ((step x magnitude) >> 2) + (step >> 3), negated when the sign bit is set.
// This multiplicative form rounds differently from the bit-by-bit sum some
// decoders use (step 7, magnitude 7: 12 here, 11 there).
constexpr std::array<int32_t, ADPCM_STEP_COUNT * 16> MakeDifferenceTable()
{
    std::array<int32_t, ADPCM_STEP_COUNT * 16> table{};
    for (int32_t index = 0; index < ADPCM_STEP_COUNT; ++index) {
        const int32_t step = ADPCM_STEP_TABLE[index];
        for (int32_t code = 0; code < 16; ++code) {
            const int32_t difference = ((step * (code & 7)) >> 2) + (step >> 3);
            table[index * 16 + code] = (code & 8) ? -difference : difference;
        }
    }
    return table;
}

constexpr std::array<int32_t, ADPCM_STEP_COUNT * 16> DIFFERENCE_TABLE = MakeDifferenceTable();

// One decoder step: the sample and the step index both carry to the next code.
inline int16_t DecodeCode(uint32_t code, int32_t& predicted, int32_t& index)
{
    const int32_t difference = DIFFERENCE_TABLE[index * 16 + code];
    index = std::clamp(index + ADPCM_INDEX_TABLE[code & 7], 0, ADPCM_STEP_COUNT - 1);
    predicted = std::clamp(predicted + difference, -32768, 32767);
    return static_cast<int16_t>(predicted);
}

}  // namespace

void Sound::DecodeAdpcm(const uint8_t* input, int32_t byteCount, int16_t* output)
{
    int32_t predicted = 0;
    int32_t index = 0;
    for (int32_t n = 0; n < byteCount; ++n) {
        const uint32_t byte = input[n];
        output[2 * n] = DecodeCode(byte & 15, predicted, index);
        output[2 * n + 1] = DecodeCode(byte >> 4, predicted, index);
    }
}
