// What a key does in the theatre.
#pragma once

#include <cstdint>

enum class TheatreAction {
    None,
    PauseOrResume,
    StepForward,  // while paused
    StepBack,     // while paused
    Faster,
    Slower,
    JumpBack,     // ten seconds
    JumpForward,  // ten seconds
    ToStart,
    ToEnd,
    TakeOver,
    CopyCode,     // the run's code to the clipboard
    Leave,
};

// The action of a key going down (a virtual-key code as the shell gives it).
// A pad's buttons arrive as the keys they stand for: the d-pad steps, the
// lower face button pauses, the right one takes over, Start leaves.
TheatreAction TheatreActionOfKey(uint32_t virtualKey);
