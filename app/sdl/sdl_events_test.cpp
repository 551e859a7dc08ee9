// The SDL event source: F12 is the screenshot key, never a key of the Input.
#include "app/sdl/sdl_events.h"

#include <gtest/gtest.h>

#include "engine/platform/key_map.h"

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

TEST(SdlEvents, F12TakesOnePicturePerPressAndReachesNoKey)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    struct Case {
        SDL_Event sdl;
        ShellEventKind kind;
        uint32_t virtualKey;
    };
    const Case cases[] = {
        {KeyEvent(SDL_KEYDOWN, SDLK_F12, 0), ShellEventKind::Screenshot, 0},
        {KeyEvent(SDL_KEYDOWN, SDLK_F12, 1), ShellEventKind::Other, 0},  // held: no further picture
        {KeyEvent(SDL_KEYUP, SDLK_F12, 0), ShellEventKind::Other, 0},
        {KeyEvent(SDL_KEYDOWN, SDLK_F1, 0), ShellEventKind::KeyDown, VK_CODE_NONE},
        {KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 1), ShellEventKind::KeyDown, VK_CODE_LEFT},
    };
    for (Case c : cases) {
        ASSERT_EQ(SDL_PushEvent(&c.sdl), 1) << SDL_GetError();
    }
    SdlEventSource source(nullptr);
    for (const Case& c : cases) {
        ShellEvent event;
        ASSERT_TRUE(source.TakeEvent(event));
        EXPECT_EQ(event.kind, c.kind) << SDL_GetKeyName(c.sdl.key.keysym.sym);
        EXPECT_EQ(event.virtualKey, c.virtualKey) << SDL_GetKeyName(c.sdl.key.keysym.sym);
    }
    SDL_Quit();
}

}  // namespace
