// The waiting events of a window system that queues more than the shell's
// loop takes, kept the way the Windows queue keeps its input: a held key's
// repeats and the pointer's moves merge into the waiting ones, so a flood of
// them never holds back what comes after.
#pragma once

#include <bitset>
#include <deque>

#include "app/shell.h"

class ShellEventQueue {
public:
    // Adds an event after the waiting ones, except that
    // - a key-down of a key that is down already (a repeat) merges into a
    //   waiting repeat of that key when only pointer moves wait after it;
    // - a pointer move replaces the latest waiting move when no button event
    //   waits after it;
    // - an event of kind Other is dropped: it would take a loop pass for nothing.
    // A key is down from its down to its up or the next loss of the focus.
    void Push(const ShellEvent& event);
    // Takes the event that has waited longest; false when none waits.
    bool Take(ShellEvent& event);

private:
    struct Waiting {
        ShellEvent event;
        bool repeat;  // a key-down of a key that was down already
    };

    bool MergesRepeat(uint32_t virtualKey) const;
    bool MergesMove(const ShellEvent& move);

    std::deque<Waiting> waiting;
    std::bitset<256> keysDown;  // as the pushed events leave them
};
