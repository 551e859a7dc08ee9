// IMA ADPCM decoding: Sound::DecodeAdpcm beside a plain bit-by-bit decoder and
// libsndfile reading the same codes wrapped in an in-memory IMA ADPCM WAV.
// Throughput is samples produced per second.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "engine/audio/adpcm_tables.h"
#include "engine/audio/sound.h"

namespace {

constexpr int32_t CODE_BYTES = 1 << 20;   // two million samples
constexpr int32_t BLOCK_ALIGN = 1024;     // WAV block: 4 header bytes, then codes
constexpr int32_t BLOCK_CODE_BYTES = BLOCK_ALIGN - 4;
constexpr int32_t BLOCK_SAMPLES = 1 + 2 * BLOCK_CODE_BYTES;  // the header holds one

// The decoder most code bases carry: the difference summed bit by bit, with
// branches, so it rounds the classic way (step 7, magnitude 7 gives 11).
struct BitByBitDecoder {
    int32_t predicted = 0;
    int32_t index = 0;

    int16_t Decode(uint32_t code)
    {
        const int32_t step = ADPCM_STEP_TABLE[index];
        int32_t difference = step >> 3;
        if (code & 4) difference += step;
        if (code & 2) difference += step >> 1;
        if (code & 1) difference += step >> 2;
        if (code & 8) {
            predicted -= difference;
            if (predicted < -32768) predicted = -32768;
        } else {
            predicted += difference;
            if (predicted > 32767) predicted = 32767;
        }
        index += ADPCM_INDEX_TABLE[code & 7];
        if (index < 0) index = 0;
        if (index > 88) index = 88;
        return static_cast<int16_t>(predicted);
    }
};

void DecodeBitByBit(const uint8_t* input, int32_t byteCount, int16_t* output)
{
    BitByBitDecoder decoder;
    for (int32_t n = 0; n < byteCount; ++n) {
        output[2 * n] = decoder.Decode(input[n] & 15);
        output[2 * n + 1] = decoder.Decode(input[n] >> 4);
    }
}

// The standard IMA encoder, matched to the bit-by-bit decoder.
std::vector<uint8_t> Encode(const std::vector<int16_t>& signal)
{
    std::vector<uint8_t> codes(signal.size() / 2);
    BitByBitDecoder decoder;
    for (size_t n = 0; n < signal.size(); ++n) {
        int32_t step = ADPCM_STEP_TABLE[decoder.index];
        int32_t difference = signal[n] - decoder.predicted;
        uint32_t code = difference < 0 ? 8 : 0;
        difference = difference < 0 ? -difference : difference;
        for (uint32_t bit = 4; bit != 0; bit >>= 1, step >>= 1) {
            if (difference >= step) {
                code |= bit;
                difference -= step;
            }
        }
        decoder.Decode(code);
        codes[n / 2] |= static_cast<uint8_t>(n % 2 ? code << 4 : code);
    }
    return codes;
}

// Two kinds of stream: codes drawn at random (the step index runs to the top
// and the samples clip often, so branches guess badly), and a tone with noise
// put through the encoder, as a real stream looks.
std::vector<uint8_t> MakeCodes(bool encodedSignal)
{
    std::mt19937 random(12345);
    if (!encodedSignal) {
        std::vector<uint8_t> codes(CODE_BYTES);
        for (uint8_t& byte : codes) {
            byte = static_cast<uint8_t>(random());
        }
        return codes;
    }
    std::vector<int16_t> signal(CODE_BYTES * 2);
    std::uniform_int_distribution<int32_t> noise(-500, 500);
    for (size_t n = 0; n < signal.size(); ++n) {
        const double t = static_cast<double>(n) / SOUND_SAMPLE_RATE;
        signal[n] = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * t) +
                                         4000 * std::sin(2 * std::numbers::pi * 1234 * t) + noise(random));
    }
    return Encode(signal);
}

const std::vector<uint8_t>& Codes(int64_t kind)
{
    static const std::vector<uint8_t> random = MakeCodes(false);
    static const std::vector<uint8_t> encoded = MakeCodes(true);
    return kind == 0 ? random : encoded;
}

// Writes little-endian fields into a WAV image of known size.
struct WavWriter {
    std::vector<uint8_t> bytes;
    size_t position = 0;

    void Bytes(const void* data, size_t count)
    {
        std::memcpy(bytes.data() + position, data, count);
        position += count;
    }
    void U16(uint32_t value)
    {
        const uint8_t le[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
        Bytes(le, 2);
    }
    void U32(uint32_t value)
    {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void Tag(const char* tag) { Bytes(tag, 4); }
};

// The codes as a mono 16 kHz IMA ADPCM WAV. Each block header carries the
// bit-by-bit decoder's state at that point, so a classic decoder reproduces
// the bit-by-bit samples, plus one header sample per block.
std::vector<uint8_t> MakeWav(const std::vector<uint8_t>& codes)
{
    const uint32_t blocks = static_cast<uint32_t>(codes.size()) / BLOCK_CODE_BYTES;
    const uint32_t dataBytes = blocks * BLOCK_ALIGN;
    const uint32_t headerBytes = 12 + (8 + 20) + (8 + 4) + 8;
    WavWriter wav{std::vector<uint8_t>(headerBytes + dataBytes)};
    wav.Tag("RIFF");
    wav.U32(headerBytes - 8 + dataBytes);
    wav.Tag("WAVE");
    wav.Tag("fmt ");
    wav.U32(20);
    wav.U16(0x11);  // IMA ADPCM
    wav.U16(1);
    wav.U32(SOUND_SAMPLE_RATE);
    wav.U32(SOUND_SAMPLE_RATE * BLOCK_ALIGN / BLOCK_SAMPLES);
    wav.U16(BLOCK_ALIGN);
    wav.U16(4);
    wav.U16(2);
    wav.U16(BLOCK_SAMPLES);
    wav.Tag("fact");
    wav.U32(4);
    wav.U32(blocks * BLOCK_SAMPLES);
    wav.Tag("data");
    wav.U32(dataBytes);
    BitByBitDecoder state;
    for (uint32_t block = 0; block < blocks; ++block) {
        wav.U16(static_cast<uint16_t>(state.predicted));
        wav.U16(static_cast<uint32_t>(state.index));  // index, then a reserved 0
        const uint8_t* blockCodes = codes.data() + block * BLOCK_CODE_BYTES;
        wav.Bytes(blockCodes, BLOCK_CODE_BYTES);
        for (int32_t n = 0; n < BLOCK_CODE_BYTES; ++n) {
            state.Decode(blockCodes[n] & 15);
            state.Decode(blockCodes[n] >> 4);
        }
    }
    return wav.bytes;
}

struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    sf_count_t position;
};

SF_VIRTUAL_IO MemoryIo()
{
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) -> sf_count_t {
        return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
    };
    io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        auto* file = static_cast<MemoryFile*>(user);
        const sf_count_t base = whence == SEEK_SET   ? 0
                                : whence == SEEK_CUR ? file->position
                                                     : static_cast<sf_count_t>(file->bytes->size());
        file->position = base + offset;
        return file->position;
    };
    io.read = [](void* out, sf_count_t count, void* user) -> sf_count_t {
        auto* file = static_cast<MemoryFile*>(user);
        const sf_count_t size = static_cast<sf_count_t>(file->bytes->size());
        const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - file->position));
        std::memcpy(out, file->bytes->data() + file->position, static_cast<size_t>(n));
        file->position += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
    io.tell = [](void* user) -> sf_count_t { return static_cast<MemoryFile*>(user)->position; };
    return io;
}

// Reads the whole WAV through libsndfile; the number of samples, -1 on failure.
sf_count_t ReadWithLibsndfile(const std::vector<uint8_t>& wav, std::vector<int16_t>& out)
{
    SF_VIRTUAL_IO io = MemoryIo();
    MemoryFile file{&wav, 0};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) {
        return -1;
    }
    const sf_count_t count = sf_read_short(sound, out.data(), static_cast<sf_count_t>(out.size()));
    sf_close(sound);
    return count;
}

void BM_DecodeAdpcm(benchmark::State& state)
{
    const std::vector<uint8_t>& codes = Codes(state.range(0));
    std::vector<int16_t> out(codes.size() * 2);
    for (auto _ : state) {
        Sound::DecodeAdpcm(codes.data(), CODE_BYTES, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CODE_BYTES * 2);
}
BENCHMARK(BM_DecodeAdpcm)->ArgName("encoded")->Arg(0)->Arg(1);

void BM_BitByBitDecoder(benchmark::State& state)
{
    const std::vector<uint8_t>& codes = Codes(state.range(0));
    std::vector<int16_t> out(codes.size() * 2);
    for (auto _ : state) {
        DecodeBitByBit(codes.data(), CODE_BYTES, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CODE_BYTES * 2);
}
BENCHMARK(BM_BitByBitDecoder)->ArgName("encoded")->Arg(0)->Arg(1);

void BM_Libsndfile(benchmark::State& state)
{
    const std::vector<uint8_t>& codes = Codes(state.range(0));
    const std::vector<uint8_t> wav = MakeWav(codes);
    std::vector<int16_t> out(codes.size() * 2 + codes.size() / BLOCK_CODE_BYTES + 1);

    // Like for like: libsndfile must give the bit-by-bit samples (its rounding
    // is the classic one, so they differ from DecodeAdpcm's).
    const sf_count_t count = ReadWithLibsndfile(wav, out);
    std::vector<int16_t> reference(codes.size() * 2);
    DecodeBitByBit(codes.data(), CODE_BYTES, reference.data());
    bool same = count > 0 && count % BLOCK_SAMPLES == 0;
    for (sf_count_t block = 0; same && block < count / BLOCK_SAMPLES; ++block) {
        same = std::equal(out.begin() + block * BLOCK_SAMPLES + 1, out.begin() + (block + 1) * BLOCK_SAMPLES,
                          reference.begin() + block * (BLOCK_SAMPLES - 1));
    }
    if (!same) {
        state.SkipWithError("libsndfile did not decode the wrapped codes as expected");
        return;
    }

    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadWithLibsndfile(wav, out));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Libsndfile)->ArgName("encoded")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
