// GameApp: Init, the frame's update and the presentation of the view.
#include "game/game_app.h"

#include "engine/audio/audio_holder.h"
#include "engine/audio/sound.h"
#include "engine/platform/key_map.h"
#include "engine/render/color_lookup.h"
#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "game/controls.h"
#include "game/focus_pause.h"
#include "game/game_state.h"
#include "game/game_step.h"

namespace {

// Ties the game's global state to the engine's frame cycle: Update advances the game and then
// samples the keys, and Draw turns the view's cell codes into pixels and stretches them onto the
// frame buffer through a short-lived texture. The effect methods share the sound list, its count
// and an on/off flag.
constexpr int32_t GAME_FPS = 30;
constexpr int32_t EFFECT_VOLUME = 255;
constexpr int32_t EFFECT_CHANNEL = 0;
constexpr int32_t LAST_CHANNEL = 7;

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
    // Swapping these two calls would let a key act one step sooner and change the game that the
    // same key events produce.
    GameStep();
    PollControls(*this);
}

void GameApp::Draw()
{
    LookUpColors(view, VIEW_SIZE, cellPalette, CELL_PALETTE_SIZE, viewPixels);
    // When the copy cannot be allocated the frame buffer keeps the last picture.
    if (frameTexture->Create(TEXTURE_DIRECT_COLOR, VIEW_WIDTH, VIEW_HEIGHT, viewPixels, sizeof(Rgb565), nullptr) ==
        TEXTURE_OK) {
        draw2d->SetTexture(frameTexture);
        draw2d->DrawTextureScaled(&destRect, nullptr);
    }
    // Reached after a failed Create too; the Texture object itself stays for the next frame.
    frameTexture->Release();
}

uint32_t GameApp::OnFocusLost()
{
    return PausesOnFocusLoss() ? VK_CODE_MULTIPLY : VK_CODE_NONE;
}

void GameApp::PlayEffect(uint32_t index, uint8_t loop)
{
    if (!audio || !soundEnabled || index >= soundCount) {
        return;
    }
    audio->Play(sounds[index], EFFECT_CHANNEL, sounds[index].byteSize, EFFECT_VOLUME, loop);
}

void GameApp::PlayEffectOnFreeChannel(uint32_t index)
{
    if (!audio || !soundEnabled || index >= soundCount) {
        return;
    }
    // Starts past channel 0 so that a one-shot sound does not cut off the effect PlayEffect put
    // there; with all seven channels busy the sound is dropped.
    for (int32_t channel = EFFECT_CHANNEL + 1; channel <= LAST_CHANNEL; ++channel) {
        if (audio->IsChannelFree(channel)) {
            audio->Play(sounds[index], channel, sounds[index].byteSize, EFFECT_VOLUME, 0);
            return;
        }
    }
}

void GameApp::StopEffect()
{
    if (audio) {
        audio->StopChannel(EFFECT_CHANNEL);
    }
}

void GameApp::StopAllEffects()
{
    soundEnabled = 0;
    if (audio) {
        audio->StopAll();
    }
}
