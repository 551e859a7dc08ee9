// Gamepads as keys: what the connected pads hold becomes the key downs and ups
// of the keys the game reads, for every shell.
#pragma once

#include <array>
#include <cstdint>

#include "app/shell.h"

// The pad buttons the game uses, as bits of a reading.
enum PadButton : uint32_t {
    PAD_LEFT = 1u << 0,   // d-pad left: turn
    PAD_RIGHT = 1u << 1,  // d-pad right: turn
    PAD_SOUTH = 1u << 2,  // the lower face button: thrust
    PAD_EAST = 1u << 3,   // the right face button: thrust
    PAD_START = 1u << 4,  // start a game, leave game over; with Back held: abandon
    PAD_BACK = 1u << 5,   // pause and resume
    PAD_NORTH = 1u << 6,  // the upper face button: the hall of fame in the title (H)
};

// One pad as its latest event or poll left it.
struct PadReading {
    uint32_t buttons = 0;  // PadButton bits
    int32_t stickX = 0;    // the left stick across, -32768 (left) to 32767 (right)
};

// The stick turns beyond PAD_STICK_PRESS from the centre and lets go within
// PAD_STICK_RELEASE: the dead zone around the centre never turns, and the band
// between the two keeps what the stick did, so a stick resting near a
// threshold does not chatter.
constexpr int32_t PAD_STICK_PRESS = 16384;
constexpr int32_t PAD_STICK_RELEASE = 8192;

// Keeps the readings of the connected pads (any of them drives the game) and
// gives the key events that bring the keys in line with them, one per call, so
// a shell can hand out one per loop pass. Mapping: d-pad or stick left and
// right to the cursor keys, the south and east buttons to 1 and 2, Back to the
// numeric-pad star, Start to Escape, or to the numeric-pad minus when Start
// goes down while Back is held (star held and minus pressed abandon the game),
// the north button to H.
class PadKeys {
public:
    // Pads beyond this many at once are not read.
    static constexpr size_t MAX_PADS = 8;

    // Pad id (any number the platform names it by) now reads so; a new pad joins.
    void Read(int32_t id, const PadReading& reading);
    // What pad id read last; nothing held for a pad not known.
    PadReading ReadingOf(int32_t id) const;
    // Pad id is gone: what it alone held goes up.
    void Remove(int32_t id);
    // Without the keyboard focus the pads hold nothing, as the keyboard does not.
    void SetFocus(bool focused);
    // The next key event that the pads call for, ups before downs; false when
    // the keys already match the pads.
    bool TakeKeyEvent(ShellEvent& event);

private:
    struct Pad {
        bool connected = false;
        int32_t id = 0;
        PadReading reading;
        int32_t stickDirection = 0;  // -1 left, 0 none, 1 right
    };

    // The index of pad id, or pads.size() when it is not connected.
    size_t FindPad(int32_t id) const;
    // Recomputes the wanted keys after any change of the pads or the focus.
    void Update();

    std::array<Pad, MAX_PADS> pads;
    bool focused = true;
    bool startHeld = false;
    uint32_t startKey = 0;    // the key bit a Start press stands for until it ends
    uint32_t wantedKeys = 0;  // key bits (pad_keys.cpp) the pads hold
    uint32_t sentKeys = 0;    // key bits whose downs were given
};
