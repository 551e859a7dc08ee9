// Control mapping from key slots to the control word.
#include "game/controls.h"

#include "engine/core/engine.h"
#include "game/game_state.h"

namespace {

struct ControlKey {
    int32_t bit;
    int32_t slot;
};

constexpr ControlKey CONTROL_KEYS[] = {
    {CTL_RIGHT, KEY_RIGHT}, {CTL_LEFT, KEY_LEFT},     {CTL_DOWN, KEY_DOWN},   {CTL_UP, KEY_UP},
    {CTL_BUTTON2, KEY_2},   {CTL_BUTTON1, KEY_1},   {CTL_MINUS, KEY_MINUS}, {CTL_STAR, KEY_STAR},
};

constexpr int32_t START_KEY = KEY_ESCAPE;
constexpr int32_t QUIT_KEY = KEY_4;

}  // namespace

void PollControls(Engine& engine)
{
    const Input& input = *engine.input;
    // Newly pressed is judged against this poll's own previous held bits, not
    // the Input's pressed bit.
    const int32_t previous = controls & CTL_HELD_MASK;
    controls = 0;
    for (const ControlKey& key : CONTROL_KEYS) {
        if (input.IsHeld(key.slot)) {
            controls |= key.bit;
        }
    }
    controls |= (~previous & controls) << CTL_PRESSED_SHIFT;
    if (input.IsReleased(START_KEY)) {
        if (gameMode == MODE_TITLE) {
            gameMode = MODE_PLAY_INIT;
        }
        controls |= CTL_START;
    }
    if (input.IsReleased(QUIT_KEY)) {
        engine.Quit();
    }
}
