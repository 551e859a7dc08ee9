// The theatre's keys.
#include "app/theatre/theatre_keys.h"

#include "engine/platform/key_map.h"

namespace {

struct KeyAction {
    uint32_t virtualKey;
    TheatreAction action;
};

// Several keys may share an action, but a key should stand here once, since the search stops at
// its first entry. Letters are offsets from VK_CODE_A: 'T' - 'A' is 19.
constexpr KeyAction KEY_ACTIONS[] = {
    {VK_CODE_SPACE, TheatreAction::PauseOrResume},
    {VK_CODE_0 + 1, TheatreAction::PauseOrResume},  // the pad's lower face button
    {VK_CODE_RIGHT, TheatreAction::StepForward},
    {VK_CODE_LEFT, TheatreAction::StepBack},
    {VK_CODE_UP, TheatreAction::Faster},
    {VK_CODE_DOWN, TheatreAction::Slower},
    {VK_CODE_PRIOR, TheatreAction::JumpBack},
    {VK_CODE_NEXT, TheatreAction::JumpForward},
    {VK_CODE_HOME, TheatreAction::ToStart},
    {VK_CODE_END, TheatreAction::ToEnd},
    {VK_CODE_A + ('T' - 'A'), TheatreAction::TakeOver},
    {VK_CODE_0 + 2, TheatreAction::TakeOver},  // the pad's right face button
    {VK_CODE_A + ('C' - 'A'), TheatreAction::CopyCode},
    {VK_CODE_ESCAPE, TheatreAction::Leave},     // also the pad's Start
};

}  // namespace

// A linear search through the table. A key without an entry gives None, which PressKey ignores, so
// other keys pressed in the theatre do nothing.
TheatreAction TheatreActionOfKey(uint32_t virtualKey)
{
    for (const KeyAction& entry : KEY_ACTIONS) {
        if (entry.virtualKey == virtualKey) {
            return entry.action;
        }
    }
    return TheatreAction::None;
}
