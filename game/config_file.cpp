// The game's configuration file.
#include "game/config_file.h"

#include <cstdint>

#include "engine/runtime/file.h"
#include "engine/runtime/memory.h"
#include "engine/runtime/text.h"

namespace {

// Writes and reads one small integer through the engine's file layer. Both functions build the
// same relative path, so they meet in whatever directory is current. The saver stores a constant,
// while the loader takes the file into a heap buffer and decodes only its start.
constexpr const char* CONFIG_FILE_NAME = ".\\zeqconfig.wbk";
constexpr int32_t CONFIG_SAVED_VALUE = 5;
constexpr uint32_t CONFIG_PATH_CAPACITY = 256;

int32_t LittleEndianInt32(const uint8_t* bytes)
{
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more cannot
    // overflow a signed int.
    return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                                uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
}

}  // namespace

void SaveConfigFile()
{
    char path[CONFIG_PATH_CAPACITY];
    TextCopy(path, CONFIG_FILE_NAME);
    File* file = FileOpen(path, "wb+");
    if (file == nullptr) return;
    const uint8_t bytes[4] = {CONFIG_SAVED_VALUE, 0, 0, 0};
    FileWrite(bytes, sizeof bytes, file);
    FileClose(file);
}

std::optional<int32_t> LoadConfigFile()
{
    char path[CONFIG_PATH_CAPACITY];
    TextCopy(path, CONFIG_FILE_NAME);
    File* file = FileOpen(path, "rb");
    if (file == nullptr) return std::nullopt;
    FileSeek(file, 0, FILE_SEEK_END);
    const int32_t size = FileTell(file);
    // A file shorter than the value holds no value: it is left unread.
    auto* buffer =
        size < 4 ? nullptr : static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(size)));
    if (buffer == nullptr) {
        FileClose(file);
        return std::nullopt;
    }
    FileSeek(file, 0, FILE_SEEK_SET);
    const uint32_t bytesRead = FileRead(buffer, static_cast<uint32_t>(size), file);
    FileClose(file);
    std::optional<int32_t> value;
    // A short read leaves value empty, but the buffer is still freed below.
    if (bytesRead >= 4) value = LittleEndianInt32(buffer);
    MemFree(buffer);
    return value;
}
