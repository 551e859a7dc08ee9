// The SDL screen: the picture goes to the window through an SdlPresenter,
// scaled by a whole number and centred; overlay text is drawn with SDL2_ttf.
#include <memory>

#include "engine/platform/screen.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_presenter.h"

namespace {

class SdlScreen final : public Screen {
public:
    SdlScreen(SDL_Window* window, TTF_Font* font, int32_t width, int32_t height)
        : Screen(width, height), window(window), font(font),
          presenter(window ? SdlMakePresenter(window, width, height) : nullptr)
    {
    }

protected:
    // The shell creates the window hidden; it is shown with its first picture,
    // so nothing empty or half-made ever appears.
    void Show() override
    {
        if (!window) {
            return;
        }
        if (!shown) {
            SDL_ShowWindow(window);
            shown = true;
        }
        if (presenter) {
            presenter->Present(picture, width, height);
        }
    }

    // The text is rendered white and its alpha taken as coverage, so the screen
    // lays its own text colour over the overlay.
    void RenderText(const char* text, int32_t x, int32_t y) override
    {
        if (!font || text[0] == '\0') {
            return;
        }
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            return;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) {
            return;
        }
        for (int32_t row = 0; row < argb->h; ++row) {
            const int64_t targetY = static_cast<int64_t>(y) + row;
            const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                   static_cast<size_t>(row) * argb->pitch);
            for (int32_t column = 0; column < argb->w; ++column) {
                const int64_t targetX = static_cast<int64_t>(x) + column;
                if (targetX >= 0 && targetX < width && targetY >= 0 && targetY < height) {
                    BlendTextPixel(static_cast<int32_t>(targetX), static_cast<int32_t>(targetY),
                                   static_cast<uint8_t>(pixels[column] >> 24));
                }
            }
        }
        SDL_FreeSurface(argb);
    }

private:
    SDL_Window* window;
    TTF_Font* font;
    std::unique_ptr<SdlPresenter> presenter;
    bool shown = false;
};

}  // namespace

// The WindowDesc holds the SDL window and the overlay font (either may be null:
// then nothing is shown, or no text is drawn).
ScreenHandle ScreenCreate(const WindowDesc& desc)
{
    return ScreenWrap(new SdlScreen(static_cast<SDL_Window*>(*desc.window), static_cast<TTF_Font*>(*desc.font),
                                    *desc.width, *desc.height));
}
