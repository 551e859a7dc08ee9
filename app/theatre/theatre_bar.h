// The theatre's bar: where in the run the frame shown is, as overlay text.
#pragma once

#include <cstdint>
#include <string>

// Two lines: the state, the speed, the time shown and the run's length at 30
// frames per second, and the frame; then the position as a bar.
// "|| 1/2x  0:12.3 / 2:05.0  frame 369"
// "[=======|----------------------]"
std::string TheatreBarStatus(int32_t frame, int32_t frameCount, bool paused, int32_t speedQuarters);
std::string TheatreBarPosition(int32_t frame, int32_t frameCount);
