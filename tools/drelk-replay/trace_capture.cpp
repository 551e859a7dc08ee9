// Reads one frame's trace values out of the game's state and the frame buffer.
#include "tools/drelk-replay/trace_capture.h"

#include "game/game_state.h"
#include "tools/drelk-replay/fnv_hash.h"

// Gathers a frame's trace values by copying the game's global variables and hashing the larger
// blocks, so it must be called after the step of that frame and before the next one changes them.
TraceFields CaptureTraceFields(int32_t frame, const Rgb565* frameBuffer, int32_t pixelCount)
{
    // In each pair the left name is the trace field and the right one the game's variable.
    // pixelCount must not be negative, since the cast to size_t would turn it into a huge length,
    // nor exceed what frameBuffer holds.
    return TraceFields{
        .frame = frame,
        .gameMode = gameMode,
        .controls = controls,
        .score = score,
        .shownScore = shownScore,
        .climbHeight = climbHeight,
        .timeLeft = timeLeft,
        .highScore = highScore,
        .highScoreHeight = highScoreHeight,
        .grainCount = grainCount,
        .topRow = topRow,
        .shownTopRow = shownTopRow,
        .shipX = shipX,
        .shipY = shipY,
        .shipVX = shipVX,
        .shipVY = shipVY,
        .shipAngle = shipAngle,
        .crashCode = crashCode,
        .randomState = gameRandomState,
        .rockColor = cellPalette[ROCK_PALETTE_ENTRY],
        .viewHash = FnvHashBytes(view, VIEW_SIZE),
        .playfieldHash = FnvHashBytes(playfield, PLAYFIELD_CELLS),
        .frameBufferHash = FnvHashPixels(frameBuffer, static_cast<size_t>(pixelCount)),
    };
}
