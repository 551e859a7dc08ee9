// The web screen: the picture goes to the page's canvas as image data, top row
// first, in the byte order the canvas takes. The page has no overlay font, so
// no overlay text is drawn (the game draws none).
#include <cstddef>

#include "engine/platform/screen.h"
#include "engine/platform/web/web_platform.h"

namespace {

class WebScreen final : public Screen {
public:
    WebScreen(int32_t width, int32_t height)
        : Screen(width, height), imageData(new uint8_t[static_cast<size_t>(width) * height * 4])
    {
    }
    ~WebScreen() override { delete[] imageData; }

protected:
    void Show() override
    {
        uint8_t* target = imageData;
        for (int32_t y = 0; y < height; ++y) {
            const uint32_t* source = picture + static_cast<size_t>(height - 1 - y) * width;
            for (int32_t x = 0; x < width; ++x, target += 4) {
                const uint32_t pixel = source[x];
                target[0] = static_cast<uint8_t>(pixel >> 16);
                target[1] = static_cast<uint8_t>(pixel >> 8);
                target[2] = static_cast<uint8_t>(pixel);
                target[3] = 255;
            }
        }
        PagePresent(imageData, width, height);
    }

    void RenderText(const char*, int32_t, int32_t) override {}

private:
    uint8_t* imageData;
};

}  // namespace

// The page's canvas is the only window; the WindowDesc gives its size.
ScreenHandle ScreenCreate(const WindowDesc& desc)
{
    return ScreenWrap(new WebScreen(*desc.width, *desc.height));
}
