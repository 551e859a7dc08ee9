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

// The reader takes the file from the working directory: the fuzzer works in a
// folder of its own.
struct WorkingFolder {
    std::filesystem::path folder;
    WorkingFolder()
        : folder(std::filesystem::temp_directory_path() /
                 ("config_file_fuzz_" + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(folder.parent_path(), ignored);
        std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const WorkingFolder working;
    {
        std::ofstream file("zeqconfig.wbk", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::optional<int32_t> value = LoadConfigFile();
    if (size < 4) {
        TOVI_ASSERT(!value.has_value());
        return 0;
    }
    const auto expected =
        static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24);
    TOVI_ASSERT(value.has_value() && *value == expected);
    return 0;
}
