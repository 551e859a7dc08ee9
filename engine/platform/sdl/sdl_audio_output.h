// Which SDL audio driver the SDL audio output opens: the choice the game makes
// and the hooks for the tests and tools that check what plays without a sound
// card.
#pragma once

#include <cstdint>

// Called by the audio output before SDL's audio starts. Unless the user names
// a driver (SDL_AUDIODRIVER), SDL tries the sound servers' drivers (PulseAudio,
// PipeWire) and ALSA only where there is a sound card: ALSA without one fills
// standard error with complaints, and there is nothing to play on anyway.
void SdlAudioChooseDrivers();

// The next opened device writes its mix to path through SDL's disk driver, as
// raw 16000-per-second mono signed 16-bit little-endian samples.
void SdlAudioUseDiskFile(const char* path);

// The next opened device uses the named SDL audio driver; a name SDL does not
// know gives no device.
void SdlAudioUseDriver(const char* name);

// The next opened device mixes in chunks of this many samples instead of the
// game's own size: for measuring what the size does to dropouts and latency.
void SdlAudioUseChunkSamples(int32_t samples);
