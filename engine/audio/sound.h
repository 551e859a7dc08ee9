// Sound: one block of 16-bit mono samples for the audio player, loaded from a
// headerless sample file or decoded from an IMA ADPCM nibble stream.
#pragma once

#include <cstdint>

// Results of Sound::LoadRaw and Sound::AllocateSamples.
inline constexpr int SOUND_OK = 0;
inline constexpr int SOUND_CANNOT_OPEN = 3;
inline constexpr int SOUND_OUT_OF_MEMORY = 4;
inline constexpr int SOUND_NO_FILE_SIZE = 8;
// The file is 2 GiB or larger, more than byteSize can count.
inline constexpr int SOUND_TOO_LARGE = 9;

// Every sound plays at this rate, whatever a file was recorded at.
inline constexpr int32_t SOUND_SAMPLE_RATE = 16000;

class Sound {
public:
    Sound() = default;
    ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Loads a headerless file of little-endian signed 16-bit mono samples; a
    // last odd byte is counted in byteSize but not loaded. 0 on success; 3 when
    // the file cannot be opened, 8 when its size cannot be read and 9 when it
    // is too large (the Sound is unchanged then); 4 when the block cannot be
    // allocated (the Sound is empty then). A read that comes up short leaves
    // the unread samples silent.
    int LoadRaw(const char* path);

    // Frees the samples held, then holds count silent samples (byteSize 2 x
    // count). 0, or 4 when the block cannot be allocated (the Sound is empty then).
    int AllocateSamples(int32_t count);

    int32_t GetSampleCount() const { return sampleCount; }
    int16_t* GetSamples() const { return samples; }

    // Expands byteCount bytes of 4-bit IMA ADPCM codes (low nibble first) into
    // 2 x byteCount samples, starting from sample 0 and step index 0. Reads no
    // byte beyond byteCount; a count of 0 or below writes nothing.
    static void DecodeAdpcm(const uint8_t* input, int32_t byteCount, int16_t* output);

    int32_t sampleRate = SOUND_SAMPLE_RATE;
    int32_t byteSize = 0;
    int32_t sampleCount = 0;
    int16_t* samples = nullptr;

private:
    void FreeSamples();
};
