// The frame buffer as a PNG picture file, through libpng's simplified API.
#include "tools/drelk-replay/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace {

// A 5- or 6-bit channel widened to 8 bits so that full intensity stays full
// (31 -> 255, 63 -> 255) and black stays black.
uint8_t Widen5(uint32_t value)
{
    return static_cast<uint8_t>((value << 3) | (value >> 2));
}

uint8_t Widen6(uint32_t value)
{
    return static_cast<uint8_t>((value << 2) | (value >> 4));
}

}  // namespace

bool WritePng(const std::string& path, const Rgb565* pixels, int32_t width, int32_t height,
              std::string& error)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        uint32_t value = pixels[i].value;
        rgb[i * 3 + 0] = Widen5(value >> 11);
        rgb[i * 3 + 1] = Widen6((value >> 5) & 0x3F);
        rgb[i * 3 + 2] = Widen5(value & 0x1F);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        error = path + ": cannot write the picture (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    return true;
}
