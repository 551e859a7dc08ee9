// Fuzzes the texture file loader through a temporary file, then draws what
// it loaded, plain and stretched, so that any overrun of the pixels or the
// palette shows.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/render/texture.h"

namespace {

const std::string& ScratchPath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("texture_file_fuzz_" + std::to_string(std::random_device()()) + ".tex"))
            .string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream file(ScratchPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Texture texture;
    if (texture.CreateFromFile(ScratchPath().c_str()) != TEXTURE_OK) {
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
