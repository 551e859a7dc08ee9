// tovi-play FILE [--adpcm] [--loop] [--volume V]: plays a headerless 16 kHz
// mono 16-bit sample file, or with --adpcm a headerless IMA ADPCM nibble
// stream, on channel 0 of the engine's audio player until it ends (a loop
// plays until the program is interrupted).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "drelk_version.h"
#include "engine/audio/audio_holder.h"
#include "engine/audio/sound.h"
#include "tools/tool_support/standard_output.h"
#include "tools/tovi-play/play_file.h"

namespace {

// Turns the command line into Options, loads the file into a Sound, opens the audio device and
// starts the sound on one channel, then waits until that channel is free or a signal arrives. Each
// stage runs only if the one before it succeeded, and a failure ends the program with a message on
// standard error and its own exit status. The signal handler and the waiting loop share this flag
// and nothing else.
volatile std::sig_atomic_t interrupted = 0;

// A signal handler may do very little, so it just sets the flag. volatile sig_atomic_t is a type a
// handler may write while the main loop reads it.
void OnInterrupt(int)
{
    interrupted = 1;
}

// These values are promised to scripts in the last line of USAGE, so the two must change together.
constexpr int EXIT_PLAYED = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_ARGUMENTS = 2;

struct Options {
    const char* path = nullptr;
    bool adpcm = false;
    bool loop = false;
    bool help = false;
    // In hundredths of a decibel, so the default 0 means full volume, not silence.
    int32_t volume = 0;
};

constexpr const char* USAGE =
    "usage: tovi-play FILE [--adpcm] [--loop] [--volume V]\n"
    "Plays a headerless 16 kHz mono file of 16-bit little-endian samples, or with\n"
    "--adpcm a headerless IMA ADPCM stream, until it ends.\n"
    "  --adpcm     the file holds 4-bit IMA ADPCM codes, low nibble first\n"
    "  --loop      play again and again until interrupted\n"
    "  --volume V  gain in hundredths of a decibel, -10000 (silent) to 0 (full)\n"
    "  -h, --help  print this text\n"
    "Exit status: 0 played, 1 the file or the audio device failed, 2 bad arguments.\n";

int Usage()
{
    std::fputs(USAGE, stderr);
    return EXIT_BAD_ARGUMENTS;
}

int Help()
{
    std::fputs(USAGE, stdout);
    std::string reason;
    // Closing here brings out a failed write, such as help sent to a full disk, which would
    // otherwise still exit with 0.
    if (!CloseStandardOutput(reason)) {
        std::fprintf(stderr, "tovi-play: cannot write to standard output: %s\n", reason.c_str());
        return EXIT_FAILED;
    }
    return EXIT_PLAYED;
}

bool ParseVolume(const char* text, int32_t& volume)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Refuses text without digits, text with anything after the number, as in "-600x", and values
    // out of range. strtol clamps a number too big for long to its limits, so that is refused as
    // well. volume is written only on success.
    if (end == text || *end != '\0' || value < -10000 || value > 0) {
        return false;
    }
    volume = static_cast<int32_t>(value);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            options.help = true;
            // Help ends the parsing at once, so no file is needed and later arguments are not
            // looked at; a bad argument before it is still refused.
            return true;
        } else if (std::strcmp(argv[i], "--adpcm") == 0) {
            options.adpcm = true;
        } else if (std::strcmp(argv[i], "--loop") == 0) {
            options.loop = true;
        } else if (std::strcmp(argv[i], "--volume") == 0) {
            // Stepping i here takes the value along with its option, so "-600" never reaches the
            // test for a leading dash. The end of the arguments is checked before argv[i] is read.
            if (++i == argc || !ParseVolume(argv[i], options.volume)) {
                return false;
            }
        } else if (argv[i][0] == '-' || options.path) {
            // An unknown option or a second file. A file whose name begins with a dash can be
            // given as ./-name.
            return false;
        } else {
            options.path = argv[i];
        }
    }
    return options.path != nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    // Accepted only as the sole argument; ParseOptions does not know --version and refuses it.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("tovi-play " DRELK_VERSION);
        return 0;
    }
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return Usage();
    }
    if (options.help) {
        return Help();
    }
    // Declared before audio and therefore destroyed after it, so the samples outlast the player
    // that is given them.
    Sound sound;
    const PlayFileProblem problem = LoadPlayFile(options.path, options.adpcm, sound);
    if (problem != PlayFileProblem::None) {
        std::fprintf(stderr, "tovi-play: %s\n",
                     DescribePlayFileProblem(problem, options.path, options.adpcm).c_str());
        return EXIT_FAILED;
    }
    AudioHolder audio;
    // player is looked at only once Create has succeeded.
    if (!audio.Create() || !audio.player->device) {
        std::fprintf(stderr, "tovi-play: no audio device\n");
        return EXIT_FAILED;
    }
    // Set after the device opened, which may install handlers of its own: an
    // interrupt ends the playing and the device is closed cleanly.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // The length is in bytes, two for each sample: one second at 16 kHz is 16000 samples, or 32000
    // bytes.
    audio.Play(sound, 0, sound.GetSampleCount() * 2, options.volume, options.loop ? 1 : 0);
    // The flag and the channel are polled every 10 ms. A looped sound keeps its channel busy, so
    // it takes a signal to end it, and that too counts as played.
    while (!interrupted && !audio.IsChannelFree(0)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return EXIT_PLAYED;
}
