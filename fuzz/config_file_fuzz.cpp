// The configuration file reader on any file: a file of 4 bytes or more gives
// its first 4 bytes as a little-endian value, a shorter one gives none.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "engine/base/engine_assert.h"
#include "game/config_file.h"

namespace {

// The reader takes the file from the working directory: each input is read in
// a folder of the fuzzer's own, and the working directory is put back at once,
// since libFuzzer's own paths may be relative to it.
struct ScratchFolder {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("config_file_fuzz_" + std::to_string(std::random_device()()));
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& Folder()
{
    static const ScratchFolder folder;
    return folder.path;
}

std::optional<int32_t> LoadIn(const std::filesystem::path& folder)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const std::optional<int32_t> value = LoadConfigFile();
    std::filesystem::current_path(previous);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream file(Folder() / "zeqconfig.wbk", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::optional<int32_t> value = LoadIn(Folder());
    if (size < 4) {
        TOVI_ASSERT(!value.has_value());
        return 0;
    }
    const auto expected =
        static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24);
    TOVI_ASSERT(value.has_value() && *value == expected);
    return 0;
}
