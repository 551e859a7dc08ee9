// The memory screen: the frame buffer is drawn into and presented as a picture
// in memory (the same conversion and overlay as a window), counted, not shown.
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/screen.h"

namespace {

// Overlay text in a block font: each byte of the text takes a cell of
// TEXT_CELL_WIDTH pixels; a visible character fills a solid block in its cell,
// a blank or control character leaves it empty. Enough to see where text goes
// and how long it stays, and the same on every machine.
constexpr int32_t TEXT_CELL_WIDTH = 6;
constexpr int32_t TEXT_BLOCK_WIDTH = 5;
constexpr int32_t TEXT_BLOCK_HEIGHT = 9;

class MemoryScreen final : public Screen {
public:
    using Screen::Screen;

protected:
    void Show() override { HeadlessCountPresent(); }

    void RenderText(const char* text, int32_t x, int32_t y) override
    {
        // Positions are widened so that text far off the screen cannot overflow.
        const int64_t top = y;
        if (top >= height || top + TEXT_BLOCK_HEIGHT <= 0) {
            return;
        }
        for (int64_t cell = 0; text[cell] != '\0'; ++cell) {
            const int64_t left = x + cell * TEXT_CELL_WIDTH;
            if (left >= width) {
                return;
            }
            const auto byte = static_cast<unsigned char>(text[cell]);
            if (byte <= ' ' || byte == 0x7F || left + TEXT_BLOCK_WIDTH <= 0) {
                continue;
            }
            for (int64_t row = top; row < top + TEXT_BLOCK_HEIGHT; ++row) {
                for (int64_t column = left; column < left + TEXT_BLOCK_WIDTH; ++column) {
                    BlendTextPixel(static_cast<int32_t>(column), static_cast<int32_t>(row), 255);
                }
            }
        }
    }
};

}  // namespace

ScreenHandle ScreenCreate(const WindowDesc& desc)
{
    return ScreenWrap(new MemoryScreen(*desc.width, *desc.height));
}
