// tovi-play's input: a headerless sample file or IMA ADPCM stream loaded into a
// Sound, or the reason in words why it cannot be played.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/sound.h"

enum class PlayFileProblem {
    None,
    NoSuchFile,
    IsDirectory,
    NotRegularFile,  // a device, a FIFO or a socket
    CannotOpen,      // no permission, or held by another stream
    CannotRead,
    Empty,           // no whole sample, or no ADPCM code
    TooLarge,
    OutOfMemory,
};

// The largest files tovi-play takes: a Sound counts its bytes in 32 bits, and
// an ADPCM stream decodes to four times its size.
inline constexpr int32_t PLAY_RAW_MAX_BYTES = INT32_MAX;
inline constexpr int32_t PLAY_ADPCM_MAX_BYTES = INT32_MAX / 4;

// Loads the file as 16-bit samples, or with adpcm as ADPCM codes decoded into
// samples. On a problem the Sound holds nothing playable.
PlayFileProblem LoadPlayFile(const char* path, bool adpcm, Sound& sound);

// One line saying what is wrong with the file, without the program's name.
std::string DescribePlayFileProblem(PlayFileProblem problem, const char* path, bool adpcm);
