// The renderer and surface presenters of the SDL screen, and the choice between
// them.
#include "engine/platform/sdl/sdl_presenter.h"

#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "engine/platform/picture_scale.h"

namespace {

// A GPU shows itself as a DRM render node, or as the device files of the
// driver that has none.
bool MachineHasGraphicsDevice()
{
    if (access("/dev/nvidiactl", F_OK) == 0) {
        return true;
    }
    DIR* directory = opendir("/dev/dri");
    if (!directory) {
        return false;
    }
    bool found = false;
    while (const dirent* entry = readdir(directory)) {
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            break;
        }
    }
    closedir(directory);
    return found;
}

bool HintSaysSoftware(const char* hint)
{
    return SDL_strcmp(hint, "0") == 0 || SDL_strcasecmp(hint, "false") == 0 || SDL_strcasecmp(hint, "software") == 0;
}

// The picture in a 320 x 240 streaming texture, drawn with nearest sampling
// into the placement's rectangle of a black-cleared output.
class TexturePresenter final : public SdlPresenter {
public:
    TexturePresenter(SDL_Renderer* renderer, SDL_Texture* texture) : renderer(renderer), texture(texture) {}
    ~TexturePresenter() override
    {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
    }

    void Present(const uint32_t* picture, int32_t width, int32_t height) override
    {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            return;
        }
        for (int32_t y = 0; y < height; ++y) {
            std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                        picture + static_cast<size_t>(height - 1 - y) * width, static_cast<size_t>(width) * 4);
        }
        SDL_UnlockTexture(texture);
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        const PicturePlacement place = PlacePicture(width, height, outputWidth, outputHeight);
        const SDL_Rect source{0, 0, place.width / place.factor, place.height / place.factor};
        const SDL_Rect target{place.left, place.top, place.width, place.height};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, &source, &target);
        SDL_RenderPresent(renderer);
    }

private:
    SDL_Renderer* renderer;
    SDL_Texture* texture;
};

std::unique_ptr<SdlPresenter> MakeTexturePresenter(SDL_Window* window, int32_t width, int32_t height)
{
    // No vertical sync: the frame step paces the game itself.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return std::make_unique<TexturePresenter>(renderer, texture);
}

// The whole-number scaler straight into the window surface. Only the picture's
// rectangle is sent each frame; the black around it is painted and sent again
// when the surface is new (the window was resized) or the window was exposed.
class SurfacePresenter final : public SdlPresenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : window(window), windowId(SDL_GetWindowID(window))
    {
        SDL_AddEventWatch(WatchWindow, this);
    }
    ~SurfacePresenter() override { SDL_DelEventWatch(WatchWindow, this); }

    void Present(const uint32_t* picture, int32_t width, int32_t height) override
    {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) {
            return;
        }
        if (surface != lastSurface || surface->w != lastWidth || surface->h != lastHeight) {
            lastSurface = surface;
            lastWidth = surface->w;
            lastHeight = surface->h;
            repaintAll = true;
        }
        if (repaintAll) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        }
        const PicturePlacement place = PlacePicture(width, height, surface->w, surface->h);
        if (place.width > 0 && place.height > 0 && SDL_LockSurface(surface) == 0) {
            Draw(surface, place, picture, width, height);
            SDL_UnlockSurface(surface);
        }
        if (repaintAll) {
            SDL_UpdateWindowSurface(window);
            repaintAll = false;
        } else {
            const SDL_Rect shown{place.left, place.top, place.width, place.height};
            SDL_UpdateWindowSurfaceRects(window, &shown, 1);
        }
    }

private:
    static int WatchWindow(void* self, SDL_Event* event)
    {
        auto* presenter = static_cast<SurfacePresenter*>(self);
        if (event->type == SDL_WINDOWEVENT && event->window.windowID == presenter->windowId &&
            event->window.event == SDL_WINDOWEVENT_EXPOSED) {
            presenter->repaintAll = true;
        }
        return 0;
    }

    // Straight into the surface when it is 32-bit with the picture's layout;
    // otherwise scaled into a buffer first and converted by SDL.
    void Draw(SDL_Surface* surface, const PicturePlacement& place, const uint32_t* picture, int32_t width,
              int32_t height)
    {
        auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(place.top) * surface->pitch +
                       static_cast<ptrdiff_t>(place.left) * surface->format->BytesPerPixel;
        const Uint32 format = surface->format->format;
        if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && surface->pitch % 4 == 0) {
            ScalePicture(picture, width, height, place.factor, reinterpret_cast<uint32_t*>(origin),
                         surface->pitch / 4, place.width, place.height);
            return;
        }
        scaled.resize(static_cast<size_t>(place.width) * place.height);
        ScalePicture(picture, width, height, place.factor, scaled.data(), place.width, place.width, place.height);
        SDL_ConvertPixels(place.width, place.height, SDL_PIXELFORMAT_RGB888, scaled.data(), place.width * 4, format,
                          origin, surface->pitch);
    }

    SDL_Window* window;
    Uint32 windowId;
    SDL_Surface* lastSurface = nullptr;
    int lastWidth = 0;
    int lastHeight = 0;
    bool repaintAll = true;
    std::vector<uint32_t> scaled;
};

std::unique_ptr<SdlPresenter> MakeSurfacePresenter(SDL_Window* window)
{
    // Keeps SDL from putting the surface on an OpenGL texture of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) {
        return nullptr;
    }
    return std::make_unique<SurfacePresenter>(window);
}

}  // namespace

std::unique_ptr<SdlPresenter> SdlMakePresenter(SDL_Window* window, int32_t width, int32_t height)
{
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const bool wantRenderer = hint ? !HintSaysSoftware(hint) : MachineHasGraphicsDevice();
    std::unique_ptr<SdlPresenter> presenter;
    if (wantRenderer) {
        presenter = MakeTexturePresenter(window, width, height);
    }
    if (!presenter) {
        presenter = MakeSurfacePresenter(window);
    }
    if (!presenter && !wantRenderer) {
        presenter = MakeTexturePresenter(window, width, height);
    }
    return presenter;
}
