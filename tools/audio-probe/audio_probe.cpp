// audio-probe SECONDS CHUNK: plays a steady 500 Hz tone on channel 0 of the
// engine's audio player, on the SDL output mixing CHUNK samples at a time, for
// SECONDS seconds. A recording of the output shows every dropout as silence.
#include <chrono>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_holder.h"
#include "engine/audio/sound.h"
#include "engine/platform/sdl/sdl_audio_output.h"

namespace {

constexpr int32_t SAMPLE_RATE = 16000;

// A whole number from low to high, or -1.
long Number(const char* text, long low, long high)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high ? value : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const long seconds = argc == 3 ? Number(argv[1], 1, 3600) : -1;
    const long chunk = argc == 3 ? Number(argv[2], 64, 65536) : -1;
    if (seconds < 0 || chunk < 0) {
        std::fputs("usage: audio-probe SECONDS CHUNK (1 to 3600 seconds, 64 to 65536 samples)\n", stderr);
        return 2;
    }
    // One second of tone, looped: 32 periods of 500 Hz, so the loop is seamless.
    Sound tone;
    if (tone.AllocateSamples(SAMPLE_RATE) != SOUND_OK) {
        std::fputs("audio-probe: out of memory\n", stderr);
        return 1;
    }
    for (int32_t i = 0; i < SAMPLE_RATE; ++i) {
        tone.samples[i] = static_cast<int16_t>(std::lround(8000 * std::sin(2 * std::numbers::pi * 500 * i / SAMPLE_RATE)));
    }
    SdlAudioUseChunkSamples(static_cast<int32_t>(chunk));
    AudioHolder holder;
    if (!holder.Create() || !holder.player->device) {
        std::fputs("audio-probe: no audio device\n", stderr);
        return 1;
    }
    holder.Play(tone, 0, tone.byteSize, 0, 1);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    holder.StopAll();
    holder.Destroy();
    return 0;
}
