// How far the proof of a kept run replays it.
#include "replay/proving_frames.h"

#include <algorithm>

#include "replay/run_playback.h"

int32_t ProvingFrames(const RecordedRun& run)
{
    return std::min(FramesThroughLastEvent(run), PROVING_FRAMES_MAX - 1) + 1;
}
