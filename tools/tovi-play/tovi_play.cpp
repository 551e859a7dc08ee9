// tovi-play FILE [--adpcm] [--loop] [--volume V]: plays a headerless 16 kHz
// mono 16-bit sample file, or with --adpcm a headerless IMA ADPCM nibble
// stream, on channel 0 of the engine's audio player until it ends (a loop
// plays until the program is interrupted). V is the gain in hundredths of a
// decibel, -10000 (silent) to 0 (full, the default).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "drelk_version.h"
#include "engine/audio/audio_holder.h"
#include "engine/audio/sound.h"
#include "engine/runtime/file.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int)
{
    interrupted = 1;
}

struct Options {
    const char* path = nullptr;
    bool adpcm = false;
    bool loop = false;
    int32_t volume = 0;
};

int Usage()
{
    std::fprintf(stderr, "usage: tovi-play FILE [--adpcm] [--loop] [--volume V]\n"
                         "  V: gain in hundredths of a decibel, -10000 to 0\n");
    return 2;
}

bool ParseVolume(const char* text, int32_t& volume)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < -10000 || value > 0) {
        return false;
    }
    volume = static_cast<int32_t>(value);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--adpcm") == 0) {
            options.adpcm = true;
        } else if (std::strcmp(argv[i], "--loop") == 0) {
            options.loop = true;
        } else if (std::strcmp(argv[i], "--volume") == 0) {
            if (++i == argc || !ParseVolume(argv[i], options.volume)) {
                return false;
            }
        } else if (argv[i][0] == '-' || options.path) {
            return false;
        } else {
            options.path = argv[i];
        }
    }
    return options.path != nullptr;
}

// Reads the whole file of ADPCM codes and decodes it into sound.
bool LoadAdpcm(const char* path, Sound& sound)
{
    File* file = DataFileOpen(path);
    if (!file) {
        std::fprintf(stderr, "tovi-play: cannot open %s\n", path);
        return false;
    }
    Sound codes;  // the file's bytes, held as a block
    const int32_t size = DataFileSize(file);
    const bool read = size >= 0 && size <= INT32_MAX / 4 &&
                      codes.AllocateSamples((size + 1) / 2) == SOUND_OK &&
                      (size == 0 || DataFileRead(file, codes.samples, 1, static_cast<uint32_t>(size)) == 0);
    DataFileClose(file);
    if (!read || sound.AllocateSamples(size * 2) != SOUND_OK) {
        std::fprintf(stderr, "tovi-play: cannot read %s\n", path);
        return false;
    }
    Sound::DecodeAdpcm(reinterpret_cast<const uint8_t*>(codes.samples), size, sound.samples);
    return true;
}

bool LoadSamples(const char* path, Sound& sound)
{
    const int result = sound.LoadRaw(path);
    if (result != SOUND_OK) {
        std::fprintf(stderr, "tovi-play: cannot load %s (error %d)\n", path, result);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("tovi-play " DRELK_VERSION);
        return 0;
    }
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return Usage();
    }
    Sound sound;
    if (!(options.adpcm ? LoadAdpcm(options.path, sound) : LoadSamples(options.path, sound))) {
        return 1;
    }
    AudioHolder audio;
    if (!audio.Create() || !audio.player->device) {
        std::fprintf(stderr, "tovi-play: no audio device\n");
        return 1;
    }
    // Set after the device opened, which may install handlers of its own: an
    // interrupt ends the playing and the device is closed cleanly.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    audio.Play(sound, 0, sound.GetSampleCount() * 2, options.volume, options.loop ? 1 : 0);
    while (!interrupted && !audio.IsChannelFree(0)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
