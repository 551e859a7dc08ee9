// The frame buffer as a PNG picture; zlib_stream compresses the image data.
#include "capture/png_writer.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "capture/zlib_stream.h"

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

uint32_t Crc32(const uint8_t* bytes, size_t count)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Appends one chunk: length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

}  // namespace

std::vector<uint8_t> EncodePng(const Rgb565* pixels, int32_t width, int32_t height)
{
    // Each row: filter type 0 (none), then RGB bytes.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 3));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t value = pixels[static_cast<size_t>(y) * width + x].value;
            raw.push_back(Widen5(value >> 11));
            raw.push_back(Widen6((value >> 5) & 0x3F));
            raw.push_back(Widen5(value & 0x1F));
        }
    }
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter set, no interlace

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", ZlibStream(raw));
    PutChunk(file, "IEND", {});
    return file;
}

bool WritePng(const std::string& path, const Rgb565* pixels, int32_t width, int32_t height,
              std::string& error)
{
    const std::vector<uint8_t> file = EncodePng(pixels, width, height);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out != nullptr;
    if (out) {
        written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
        written = std::fclose(out) == 0 && written;
    }
    if (!written) error = path + ": cannot write the picture";
    return written;
}
