// The SDL screen: the picture goes 1:1 into the top-left corner of the window's
// surface; overlay text is drawn with SDL2_ttf.
#include <algorithm>
#include <cstring>

#include "engine/platform/screen.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

class SdlScreen final : public Screen {
public:
    SdlScreen(SDL_Window* window, TTF_Font* font, int32_t width, int32_t height)
        : Screen(width, height), window(window), font(font)
    {
    }

protected:
    // Only the picture's rectangle is copied and updated, so the rest of a
    // larger client keeps whatever the window system shows there. The surface is
    // asked for every time because resizing the window replaces it.
    void Show() override
    {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface || SDL_LockSurface(surface) != 0) {
            return;
        }
        const int32_t shownWidth = std::min(width, surface->w);
        const int32_t shownHeight = std::min(height, surface->h);
        const Uint32 format = surface->format->format;
        const bool sameLayout = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
        for (int32_t y = 0; y < shownHeight; ++y) {
            const uint32_t* source = picture + static_cast<size_t>(height - 1 - y) * width;
            auto* target = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            if (sameLayout) {
                std::memcpy(target, source, static_cast<size_t>(shownWidth) * sizeof *source);
            } else {
                SDL_ConvertPixels(shownWidth, 1, SDL_PIXELFORMAT_RGB888, source, width * 4, format,
                                  target, surface->pitch);
            }
        }
        SDL_UnlockSurface(surface);
        const SDL_Rect shown{0, 0, shownWidth, shownHeight};
        SDL_UpdateWindowSurfaceRects(window, &shown, 1);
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
};

}  // namespace

// The WindowDesc holds the SDL window and the overlay font (either may be null:
// then nothing is shown, or no text is drawn).
ScreenHandle ScreenCreate(const WindowDesc& desc)
{
    return ScreenWrap(new SdlScreen(static_cast<SDL_Window*>(*desc.window), static_cast<TTF_Font*>(*desc.font),
                                    *desc.width, *desc.height));
}
