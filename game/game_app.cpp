// GameApp: Init, the frame's update and the presentation of the view.
#include "game/game_app.h"

#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "game/controls.h"
#include "game/game_state.h"
#include "game/game_step.h"

namespace {

constexpr int32_t GAME_FPS = 30;

}  // namespace

GameApp::GameApp(const WindowDesc& desc) : Engine(desc) {}

// The texture lives as long as the game; deleting it here keeps leak checkers quiet.
GameApp::~GameApp()
{
    Release();
    delete frameTexture;
    frameTexture = nullptr;
}

int GameApp::Init()
{
    SetFPS(GAME_FPS);
    frameTexture = new Texture();
    destRect = Rect{0, 0, 320, 240};
    GameReset();
    return 0;
}

void GameApp::Update()
{
    GameStep();
    PollControls(*this);
}

void GameApp::Draw()
{
    for (int32_t i = 0; i < VIEW_SIZE; ++i) {
        viewPixels[i] = Rgb565(cellPalette[view[i]]);
    }
    // When the copy cannot be allocated the frame buffer keeps the last picture.
    if (frameTexture->Create(TEXTURE_DIRECT_COLOR, VIEW_WIDTH, VIEW_HEIGHT, viewPixels, sizeof(Rgb565), nullptr) ==
        TEXTURE_OK) {
        draw2d->SetTexture(frameTexture);
        draw2d->DrawTextureScaled(&destRect, nullptr);
    }
    frameTexture->Release();
}
