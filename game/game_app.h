// GameApp: the game as an application on the engine's frame step.
#pragma once

#include "engine/core/engine.h"
#include "engine/render/geometry.h"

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

    Texture* frameTexture = nullptr;  // holds pixel storage only during Draw
    Rect destRect;                    // the whole 320 x 240 frame buffer
};
