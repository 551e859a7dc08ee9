// IMA ADPCM decoding of a headerless nibble stream.
#include <algorithm>
#include <array>

#include "engine/audio/adpcm_tables.h"
#include "engine/audio/sound.h"

namespace {

// What one code does at one step index: the signed difference it adds, and
// the step index it leaves, stored as the offset of that index's row (index x
// 16) so that the next lookup needs no arithmetic on the index.
struct CodeEffect {
    int32_t difference;
    int32_t nextRow;
};

constexpr int32_t CODES = 16;

// Built at compile time for every (step index, code) pair. The difference is
// ((step x magnitude) >> 2) + (step >> 3), negated when the sign bit is set:
// this multiplicative form rounds differently from the bit-by-bit sum some
// decoders use (step 7, magnitude 7: 12 here, 11 there).
constexpr std::array<CodeEffect, ADPCM_STEP_COUNT * CODES> MakeEffectTable()
{
    std::array<CodeEffect, ADPCM_STEP_COUNT * CODES> table{};
    for (int32_t index = 0; index < ADPCM_STEP_COUNT; ++index) {
        const int32_t step = ADPCM_STEP_TABLE[index];
        for (int32_t code = 0; code < CODES; ++code) {
            const int32_t magnitude = code & 7;
            const int32_t difference = ((step * magnitude) >> 2) + (step >> 3);
            const int32_t next = std::clamp(index + ADPCM_INDEX_TABLE[magnitude], 0, ADPCM_STEP_COUNT - 1);
            table[index * CODES + code] = {(code & 8) ? -difference : difference, next * CODES};
        }
    }
    return table;
}

constexpr std::array<CodeEffect, ADPCM_STEP_COUNT * CODES> EFFECT_TABLE = MakeEffectTable();

// One decoder step: the sample and the step index's row both carry to the next
// code. The only chain from code to code is one table load and one clamp,
// with no branch, so the speed does not depend on the stream.
inline int16_t DecodeCode(uint32_t code, int32_t& predicted, int32_t& row)
{
    const CodeEffect effect = EFFECT_TABLE[row + code];
    row = effect.nextRow;
    predicted = std::clamp(predicted + effect.difference, -32768, 32767);
    return static_cast<int16_t>(predicted);
}

}  // namespace

void Sound::DecodeAdpcm(const uint8_t* input, int32_t byteCount, int16_t* output)
{
    int32_t predicted = 0;
    int32_t row = 0;  // step index 0
    for (int32_t n = 0; n < byteCount; ++n) {
        const uint32_t byte = input[n];
        output[2 * n] = DecodeCode(byte & 15, predicted, row);
        output[2 * n + 1] = DecodeCode(byte >> 4, predicted, row);
    }
}
