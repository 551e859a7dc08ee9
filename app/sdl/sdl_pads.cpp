// SDL game controllers into PadKeys.
#include "app/sdl/sdl_pads.h"

namespace {

struct ButtonPair {
    SDL_GameControllerButton button;
    uint32_t padButton;
};

constexpr ButtonPair PAD_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, PAD_SOUTH},        {SDL_CONTROLLER_BUTTON_B, PAD_EAST},
    {SDL_CONTROLLER_BUTTON_START, PAD_START},    {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
    {SDL_CONTROLLER_BUTTON_Y, PAD_NORTH},
};

// A controller just plugged in, as SDL's state has it.
void ReadController(SDL_GameController* controller, PadKeys& keys)
{
    PadReading reading;
    for (const ButtonPair& pair : PAD_BUTTONS) {
        if (SDL_GameControllerGetButton(controller, pair.button)) {
            reading.buttons |= pair.padButton;
        }
    }
    reading.stickX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    keys.Read(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), reading);
}

// A button event changes the reading by the event's own value, not by SDL's
// state, which may already be further on: a press and release that wait in
// the queue together are still a press and a release.
void ReadButton(const SDL_ControllerButtonEvent& event, PadKeys& keys)
{
    PadReading reading = keys.ReadingOf(event.which);
    for (const ButtonPair& pair : PAD_BUTTONS) {
        if (pair.button == event.button) {
            reading.buttons = event.state == SDL_PRESSED ? reading.buttons | pair.padButton
                                                         : reading.buttons & ~pair.padButton;
            keys.Read(event.which, reading);
        }
    }
}

void ReadStick(const SDL_ControllerAxisEvent& event, PadKeys& keys)
{
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        PadReading reading = keys.ReadingOf(event.which);
        reading.stickX = event.value;
        keys.Read(event.which, reading);
    }
}

}  // namespace

bool SdlTakePadEvent(const SDL_Event& event, PadKeys& keys)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:  // which is a device index here
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            ReadController(controller, keys);
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:  // and an instance id from here on
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
            SDL_GameControllerClose(controller);
        }
        keys.Remove(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        ReadButton(event.cbutton, keys);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        ReadStick(event.caxis, keys);
        return true;
    default:
        return false;
    }
}
