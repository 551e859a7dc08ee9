// WindowDesc: how the shell hands its window to the engine and the screen.
#pragma once

#include <cstdint>

// Five pointers to the shell's values. The receivers copy the values during
// construction, so the record only has to live until the constructor returns.
// The handles are the platform's own (a window, a device context and a font on
// Windows; the SDL window on Linux; unused by the memory screen).
struct WindowDesc {
    void* const* window;
    void* const* deviceContext;
    void* const* font;
    const int32_t* width;
    const int32_t* height;
};
