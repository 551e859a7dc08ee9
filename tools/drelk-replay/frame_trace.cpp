// The frame trace line: fixed fields, fixed order, single blanks.
#include "tools/drelk-replay/frame_trace.h"

#include <cinttypes>
#include <cstdio>

// Turns one frame's values into text in a fixed local buffer and returns the used part, which
// RunReplay writes to the trace unchanged.
std::string FormatTraceLine(const TraceFields& f)
{
    // The longest possible line is 380 characters, with all 17 decimal fields at 11 characters
    // each. snprintf returns the untruncated length, so a format that outgrew this array would
    // make the string below read past its end.
    char line[512];
    int length = std::snprintf(
        line, sizeof line,
        "frame=%" PRId32 " mode=%" PRId32 " ctl=0x%" PRIx32 " score=%" PRId32 " shown=%" PRId32
        " height=%" PRId32 " time=%" PRId32 " high=%" PRId32 " highh=%" PRId32 " grains=%" PRId32
        " top=%" PRId32 " stop=%" PRId32 " ship=%" PRId32 ",%" PRId32 ",%" PRId32 ",%" PRId32
        ",%" PRId32 " crash=%" PRId32 " rng=%08" PRIx32 " rock=%04" PRIx16 " view=%016" PRIx64
        " field=%016" PRIx64 " fb=%016" PRIx64 "\n",
        f.frame, f.gameMode, static_cast<uint32_t>(f.controls), f.score, f.shownScore,
        f.climbHeight, f.timeLeft, f.highScore, f.highScoreHeight, f.grainCount, f.topRow,
        f.shownTopRow, f.shipX, f.shipY, f.shipVX, f.shipVY, f.shipAngle, f.crashCode,
        f.randomState, f.rockColor, f.viewHash, f.playfieldHash, f.frameBufferHash);
    return std::string(line, static_cast<size_t>(length));
}
