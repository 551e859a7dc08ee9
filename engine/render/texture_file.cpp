// Texture files: a 16-byte little-endian header, a palette padded to a
// multiple of 4 bytes for paletted formats, then the pixels row by row.
#include <cstring>

#include "engine/render/texture.h"
#include "engine/runtime/file.h"
#include "engine/runtime/memory.h"
#include "engine/runtime/text.h"

namespace {

constexpr uint32_t HEADER_BYTES = 16;
// Names live in a 256-byte buffer with their terminator.
constexpr size_t NAME_BUFFER_BYTES = 256;
constexpr uint32_t LAST_PALETTE_KIND = 5;
// Draw2D reads a palette as 256 two-byte entries, whatever the file holds.
constexpr uint32_t DRAWN_PALETTE_BYTES = 512;

uint32_t ReadLittle32(const uint8_t* bytes)
{
    return bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
}

uint32_t PaletteEntryBytes(uint32_t kind)
{
    return kind == 0 ? 1 : kind <= 3 ? 2 : 3;
}

// The whole file in memory, freed with its holder.
struct FileContents {
    uint8_t* bytes = nullptr;
    uint32_t size = 0;

    FileContents() = default;
    FileContents(const FileContents&) = delete;
    FileContents& operator=(const FileContents&) = delete;
    ~FileContents() { MemFree(bytes); }
};

// Reads the named file whole; a TEXTURE_ result. The file is closed on every path.
int ReadWholeFile(const char* fileName, FileContents& contents)
{
    size_t length = 0;
    while (length < NAME_BUFFER_BYTES && fileName[length] != '\0') {
        ++length;
    }
    if (length >= NAME_BUFFER_BYTES) {
        return TEXTURE_CANNOT_OPEN;
    }
    char name[NAME_BUFFER_BYTES];
    TextCopy(name, fileName);
    File* file = DataFileOpen(name);
    if (file == nullptr) {
        return TEXTURE_CANNOT_OPEN;
    }
    int32_t size = DataFileSize(file);
    if (size < 0) {
        DataFileClose(file);
        return size == DATA_FILE_TOO_LARGE ? TEXTURE_TOO_LARGE : TEXTURE_NO_FILE_SIZE;
    }
    contents.bytes = static_cast<uint8_t*>(MemAlloc(size > 0 ? static_cast<size_t>(size) : 1));
    if (contents.bytes == nullptr) {
        DataFileClose(file);
        return TEXTURE_OUT_OF_MEMORY;
    }
    int32_t read = DataFileRead(file, contents.bytes, 1, static_cast<uint32_t>(size));
    DataFileClose(file);
    // A file that ends before the size it reported cannot be trusted.
    if (read != 0) {
        return TEXTURE_BAD_FILE;
    }
    contents.size = static_cast<uint32_t>(size);
    return TEXTURE_OK;
}

// True when `count` bytes from `offset` lie inside the file's contents.
bool HasBytes(const FileContents& contents, uint64_t offset, uint64_t count)
{
    return count == 0 || (offset <= contents.size && count <= contents.size - offset);
}

}  // namespace

int Texture::CreateFromFile(const char* fileName)
{
    FreeStorage();
    FileContents contents;
    int result = ReadWholeFile(fileName, contents);
    if (result != TEXTURE_OK) {
        return result;
    }
    if (contents.size < HEADER_BYTES) {
        return TEXTURE_BAD_FILE;
    }
    const uint8_t* header = contents.bytes;
    bytesPerPixel = header[0];
    paletteCount = header[1];
    format = static_cast<uint16_t>(header[2] | (header[3] << 8));
    width = static_cast<uint16_t>(ReadLittle32(header + 4));
    height = static_cast<uint16_t>(ReadLittle32(header + 8));
    int32_t key = static_cast<int32_t>(ReadLittle32(header + 12));
    hasColorKey = key < 0 ? 0 : 1;
    if (key >= 0) {
        colorKey = static_cast<uint32_t>(key);
    }

    uint64_t pixelStart = HEADER_BYTES;
    if ((format & (TEXTURE_NOT_DRAWABLE | TEXTURE_DIRECT_COLOR)) == 0) {
        uint32_t kind = format & TEXTURE_PALETTE_KIND;
        if (kind > LAST_PALETTE_KIND) {
            return TEXTURE_BAD_PALETTE_KIND;
        }
        if (paletteCount == 0) {
            paletteCount = 256;
        }
        uint32_t paletteBytes = paletteCount * PaletteEntryBytes(kind);
        uint32_t paddedBytes = (paletteBytes + 3) & ~3u;
        if (!HasBytes(contents, HEADER_BYTES, paletteBytes)) {
            return TEXTURE_BAD_FILE;
        }
        // Zero-filled up to 256 drawable entries, so that no pixel index can
        // reach past the palette when the texture is drawn.
        uint32_t storedBytes = paddedBytes > DRAWN_PALETTE_BYTES ? paddedBytes : DRAWN_PALETTE_BYTES;
        palette = static_cast<uint8_t*>(MemAllocZeroed(storedBytes, 1));
        if (palette == nullptr) {
            return TEXTURE_OUT_OF_MEMORY;
        }
        std::memcpy(palette, contents.bytes + HEADER_BYTES, paletteBytes);
        pixelStart += paddedBytes;
        bytesPerPixel = 1;
    } else {
        // Drawing reads direct colour as 2 bytes a pixel.
        bool drawable = (format & TEXTURE_NOT_DRAWABLE) == 0;
        bool validSize = bytesPerPixel == 2 || bytesPerPixel == 4 || (bytesPerPixel == 1 && !drawable);
        if (!validSize) {
            return TEXTURE_BAD_FILE;
        }
    }
    uint64_t pixelBytes = uint64_t{width} * height * bytesPerPixel;
    if (!HasBytes(contents, pixelStart, pixelBytes)) {
        FreeStorage();
        return TEXTURE_BAD_FILE;
    }
    if (!AllocatePixels(pixelBytes)) {
        FreeStorage();
        return TEXTURE_OUT_OF_MEMORY;
    }
    if (pixelBytes != 0) {
        std::memcpy(pixels, contents.bytes + pixelStart, static_cast<size_t>(pixelBytes));
    }
    widthShift = static_cast<int16_t>(Log2IfPowerOfTwo(width));
    return TEXTURE_OK;
}
