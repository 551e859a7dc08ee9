// The frame trace: the game state one line per frame shows, and that line.
#pragma once

#include <cstdint>
#include <string>

// The values of one trace line, in line order.
struct TraceFields {
    int32_t frame;
    int32_t gameMode;
    int32_t controls;
    int32_t score;
    int32_t shownScore;
    int32_t climbHeight;
    int32_t timeLeft;
    int32_t highScore;
    int32_t highScoreHeight;
    int32_t grainCount;
    int32_t topRow;
    int32_t shownTopRow;
    int32_t shipX;
    int32_t shipY;
    int32_t shipVX;
    int32_t shipVY;
    int32_t shipAngle;
    int32_t crashCode;
    uint32_t randomState;
    uint16_t rockColor;
    uint64_t viewHash;
    uint64_t playfieldHash;
    uint64_t frameBufferHash;
};

// The trace line of these values, with its line end:
// "frame=0 mode=1 ctl=0x0 ... fb=0123456789abcdef\n".
std::string FormatTraceLine(const TraceFields& fields);
