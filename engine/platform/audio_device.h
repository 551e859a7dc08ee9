// The audio output behind AudioPlayer: a device and its static sample buffers.
// One definition per backend: headless (no device), sdl, win32.
#pragma once

#include <cstdint>

// Every buffer holds 16000-per-second mono signed 16-bit samples; the backend
// converts them to whatever its output wants.
struct AudioDevice;
struct AudioBuffer;

// Lowest and highest buffer gain, in hundredths of a decibel.
inline constexpr int32_t AUDIO_LEVEL_SILENT = -10000;
inline constexpr int32_t AUDIO_LEVEL_FULL = 0;

// Opens the default output; null when the machine has none. Called by the
// AudioPlayer constructor.
AudioDevice* AudioDeviceOpen();

// Closes a device whose buffers are all released. Called by the AudioPlayer destructor.
void AudioDeviceClose(AudioDevice* device);

// A stopped, silent buffer of sampleCount (at least 1) samples; null when the
// device cannot make one. Called by AudioPlayer::Play.
AudioBuffer* AudioBufferCreate(AudioDevice* device, int32_t sampleCount);

// Copies sampleCount samples, at most the buffer's size, to the start of a
// buffer that is not playing. Called by AudioPlayer::Play.
void AudioBufferWrite(AudioBuffer* buffer, const int16_t* samples, int32_t sampleCount);

// Sets the gain in hundredths of a decibel, AUDIO_LEVEL_SILENT (nothing heard)
// to AUDIO_LEVEL_FULL (the samples unchanged). Called by AudioPlayer::Play and
// AudioPlayer::SetChannelVolume.
void AudioBufferSetVolume(AudioBuffer* buffer, int32_t level);

// Plays the buffer from its first sample, once or looping until released,
// mixed with every other playing buffer. Called by AudioPlayer::Play.
void AudioBufferPlay(AudioBuffer* buffer, bool loop);

// True once a buffer that plays once has reached its end (or never started); a
// looping buffer never finishes. Called by AudioPlayer::IsChannelFree.
bool AudioBufferIsFinished(AudioBuffer* buffer);

// Silences the buffer at once and frees it. Called by AudioPlayer::Play,
// AudioPlayer::StopChannel and the AudioPlayer destructor.
void AudioBufferRelease(AudioBuffer* buffer);
