// The mapping from pad readings to key downs and ups.
#include "app/pad_keys.h"

#include <algorithm>
#include <bit>

#include "engine/platform/key_map.h"

namespace {

// The keys pads press, in the order their downs are given: turning, thrust,
// pause before start and abandon.
constexpr uint32_t PAD_KEY_CODES[] = {
    VK_CODE_LEFT, VK_CODE_RIGHT, VK_CODE_0 + 1, VK_CODE_0 + 2, VK_CODE_MULTIPLY, VK_CODE_ESCAPE, VK_CODE_SUBTRACT,
    VK_CODE_A + ('H' - 'A'),
};
// Bit i of the wanted and sent keys is PAD_KEY_CODES[i].
constexpr uint32_t KEY_BIT_LEFT = 1u << 0;
constexpr uint32_t KEY_BIT_RIGHT = 1u << 1;
constexpr uint32_t KEY_BIT_THRUST1 = 1u << 2;
constexpr uint32_t KEY_BIT_THRUST2 = 1u << 3;
constexpr uint32_t KEY_BIT_PAUSE = 1u << 4;
constexpr uint32_t KEY_BIT_START = 1u << 5;
// Abandoning takes the minus while the star is held, so this bit lies above the pause bit: the
// lowest bit is sent first, and the star is down before the minus.
constexpr uint32_t KEY_BIT_ABANDON = 1u << 6;
constexpr uint32_t KEY_BIT_HALL_OF_FAME = 1u << 7;

// -1 left, 0 centred, 1 right, given the stick's last direction.
int32_t StickDirection(int32_t previous, int32_t x)
{
    // Two thresholds keep a stick resting near the edge from flickering. A direction starts at
    // PAD_STICK_PRESS and, once taken, lasts while x stays at or beyond PAD_STICK_RELEASE on the
    // same side.
    if (x <= -PAD_STICK_PRESS || (previous < 0 && x <= -PAD_STICK_RELEASE)) {
        return -1;
    }
    if (x >= PAD_STICK_PRESS || (previous > 0 && x >= PAD_STICK_RELEASE)) {
        return 1;
    }
    return 0;
}

// The event of the lowest key in keyBits.
ShellEvent KeyEvent(ShellEventKind kind, uint32_t keyBits)
{
    ShellEvent event;
    event.kind = kind;
    // keyBits must not be zero, as the count would then be 32, past the end of the table. For bits
    // 3 and 5 the count is 3, which is VK_CODE_0 + 2.
    event.virtualKey = PAD_KEY_CODES[std::countr_zero(keyBits)];
    return event;
}

}  // namespace

// Returns pads.size() when no connected pad has the id; callers must test for that before
// indexing.
size_t PadKeys::FindPad(int32_t id) const
{
    for (size_t index = 0; index < pads.size(); ++index) {
        if (pads[index].connected && pads[index].id == id) {
            return index;
        }
    }
    return pads.size();
}

void PadKeys::Read(int32_t id, const PadReading& reading)
{
    size_t index = FindPad(id);
    if (index == pads.size()) {
        // A new pad takes the first free place; with none free it is not read.
        const auto free = std::find_if(pads.begin(), pads.end(), [](const Pad& pad) { return !pad.connected; });
        if (free == pads.end()) {
            return;
        }
        index = static_cast<size_t>(free - pads.begin());
        // The stick starts as centred, so a new pad's first reading has to reach the press
        // threshold to count as a direction.
        pads[index] = Pad{true, id, PadReading{}, 0};
    }
    Pad& pad = pads[index];
    pad.reading = reading;
    pad.stickDirection = StickDirection(pad.stickDirection, reading.stickX);
    Update();
}

PadReading PadKeys::ReadingOf(int32_t id) const
{
    const size_t index = FindPad(id);
    return index < pads.size() ? pads[index].reading : PadReading{};
}

void PadKeys::Remove(int32_t id)
{
    const size_t index = FindPad(id);
    if (index < pads.size()) {
        // Emptying the place drops whatever the pad held. Update then stops wanting those keys,
        // unless another pad holds them, and their ups follow.
        pads[index] = Pad{};
        Update();
    }
}

void PadKeys::SetFocus(bool hasFocus)
{
    // Readings are kept while the focus is away. Losing it releases all keys, and regaining it
    // presses again what the pads' last readings still hold.
    focused = hasFocus;
    Update();
}

void PadKeys::Update()
{
    // The union over all pads: a key held on two of them goes up when both have let go.
    uint32_t held = 0;
    for (const Pad& pad : pads) {
        if (pad.connected && focused) {
            held |= pad.reading.buttons;
            if (pad.stickDirection != 0) {
                held |= pad.stickDirection < 0 ? PAD_LEFT : PAD_RIGHT;
            }
        }
    }
    const bool start = (held & PAD_START) != 0;
    // Start's meaning is fixed at the moment it goes down: abandon if Back is held then, otherwise
    // start. Pressing or releasing Back afterwards does not switch the key while Start stays down.
    if (start && !startHeld) {
        startKey = (held & PAD_BACK) ? KEY_BIT_ABANDON : KEY_BIT_START;
    }
    startHeld = start;
    wantedKeys = (held & PAD_LEFT ? KEY_BIT_LEFT : 0) | (held & PAD_RIGHT ? KEY_BIT_RIGHT : 0) |
                 (held & PAD_SOUTH ? KEY_BIT_THRUST1 : 0) | (held & PAD_EAST ? KEY_BIT_THRUST2 : 0) |
                 (held & PAD_BACK ? KEY_BIT_PAUSE : 0) | (start ? startKey : 0) |
                 (held & PAD_NORTH ? KEY_BIT_HALL_OF_FAME : 0);
}

bool PadKeys::TakeKeyEvent(ShellEvent& event)
{
    // Gives one event per call, so the caller repeats until false. Going from left to right gives
    // left up, then right down, then false. A key pressed and released between two calls leaves no
    // difference and gives no event.
    const uint32_t ups = sentKeys & ~wantedKeys;
    const uint32_t downs = wantedKeys & ~sentKeys;
    if (ups != 0) {
        event = KeyEvent(ShellEventKind::KeyUp, ups);
        // Marks just the key handed out as sent; the others stay in the difference for the next
        // calls.
        sentKeys &= ~(1u << std::countr_zero(ups));
        return true;
    }
    if (downs != 0) {
        event = KeyEvent(ShellEventKind::KeyDown, downs);
        sentKeys |= 1u << std::countr_zero(downs);
        return true;
    }
    return false;
}
