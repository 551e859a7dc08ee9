// The memory screen: the frame buffer exists and is drawn into; presenting it
// shows nothing.
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/screen.h"

namespace {

class MemoryScreen final : public Screen {
public:
    using Screen::Screen;

protected:
    void ClearOverlay() override {}
    void Show() override { HeadlessCountPresent(); }
};

}  // namespace

ScreenHandle ScreenCreate(const WindowDesc& desc)
{
    return ScreenWrap(new MemoryScreen(*desc.width, *desc.height));
}
