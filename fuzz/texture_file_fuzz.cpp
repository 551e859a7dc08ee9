// Fuzzes the texture file loader through a temporary file, then draws what
// it loaded, plain and stretched, so that any overrun of the pixels or the
// palette shows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFile scratch("texture_file_fuzz");
    Texture texture;
    if (texture.CreateFromFile(scratch.Write(data, size)) != TEXTURE_OK) {
        return 0;
    }
    static std::vector<Rgb565> frame(64 * 48);
    Draw2D draw;
    draw.SetSize(64, 48);
    draw.SetTarget(frame.data());
    draw.SetTexture(&texture);
    draw.DrawTexture(-3, -2, nullptr);
    Rect dest{-5, 3, 70, 40};
    draw.DrawTextureScaled(&dest, nullptr);
    return 0;
}
