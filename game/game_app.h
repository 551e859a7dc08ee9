// GameApp: the game as an application on the engine's frame step.
#pragma once

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/render/geometry.h"

class Sound;
struct Texture;

class GameApp : public Engine {
public:
    explicit GameApp(const WindowDesc& desc);
    ~GameApp() override;

    // 30 frames per second, the frame texture, the game reset to the title; 0.
    int Init() override;
    void Release() override {}
    // The game step with last frame's controls, then the poll for the next frame.
    void Update() override;
    void AfterPresent() override {}
    void BeforeDraw() override {}
    // The view through the cell palette, stretched onto the whole frame buffer.
    void Draw() override;
    void AfterDraw() override {}
    // The pause key when a game is in flight (PausesOnFocusLoss), else none.
    uint32_t OnFocusLost() override;

    // Effects from the sound list. The game fills no list, so these stay inert;
    // every call is safe after Quit, when the engine has no audio any more.
    // Plays entry index on channel 0 at full volume, looping if asked.
    void PlayEffect(uint32_t index, uint8_t loop);
    // Plays entry index once on the first free channel of 1 to 7, if any.
    void PlayEffectOnFreeChannel(uint32_t index);
    void StopEffect();
    // Switches the effects off and stops every channel.
    void StopAllEffects();

    Texture* frameTexture = nullptr;  // holds pixel storage only during Draw
    Rect destRect;                    // the whole 320 x 240 frame buffer
    uint8_t soundEnabled = 0;         // the game never switches effects on
    Sound* sounds = nullptr;
    uint32_t soundCount = 0;
};
