// How far the proof of a kept run replays it.
#pragma once

#include <cstdint>

#include "capture/run.h"

// Six hours of play at 30 frames per second: the most a proof replays.
constexpr int32_t PROVING_FRAMES_MAX = 6 * 60 * 60 * 30;

// The frames VerifyRun may replay for the run: a game ends only on a key (its
// game-over screen is left, or it is abandoned), so no later than the frame
// after the run's last event; and never more than PROVING_FRAMES_MAX, so a
// forged event far ahead cannot hold the prover for hours.
int32_t ProvingFrames(const RecordedRun& run);
