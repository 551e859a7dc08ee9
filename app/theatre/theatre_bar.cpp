// The theatre's bar text.
#include "app/theatre/theatre_bar.h"

#include <cstdio>

namespace {

constexpr int32_t FRAMES_PER_SECOND = 30;
constexpr int32_t BAR_CELLS = 30;

std::string Clock(int32_t frame)
{
    // Multiplying first keeps the tenths: frame 369 gives 3690 / 30 = 123, shown as 0:12.3.
    const int32_t tenths = frame * 10 / FRAMES_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string Speed(int32_t quarters)
{
    switch (quarters) {
    case 1:
        return "1/4x";
    case 2:
        return "1/2x";
    default:
        return std::to_string(quarters / 4) + "x";
    }
}

}  // namespace

std::string TheatreBarStatus(int32_t frame, int32_t frameCount, bool paused, int32_t speedQuarters)
{
    // Frames count from 0, so the length is the last frame's time and both clocks agree at the
    // end.
    return std::string(paused ? "||" : ">") + " " + Speed(speedQuarters) + "  " + Clock(frame) + " / " +
           Clock(frameCount - 1) + "  frame " + std::to_string(frame);
}

std::string TheatreBarPosition(int32_t frame, int32_t frameCount)
{
    // Scaled so the last frame lands on cell 29, the last one; 64 bits keep the product from
    // overflowing. A run of one frame would divide by zero, so it stays at cell 0.
    const int32_t at = frameCount > 1 ? static_cast<int32_t>(int64_t{frame} * (BAR_CELLS - 1) / (frameCount - 1)) : 0;
    std::string bar = "[";
    for (int32_t cell = 0; cell < BAR_CELLS; ++cell) {
        bar += cell < at ? '=' : cell == at ? '|' : '-';
    }
    return bar + "]";
}
