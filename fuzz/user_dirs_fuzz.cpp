// The XDG user directories file: any bytes give no folder, an absolute one, or
// one inside the home folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/xdg_pictures.h"
#include "engine/base/engine_assert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string home = "/home/fuzz";
    const std::string folder =
        PicturesFolderFromUserDirs(std::string_view(reinterpret_cast<const char*>(data), size), home);
    TOVI_ASSERT(folder.empty() || folder.starts_with('/'));
    TOVI_ASSERT(folder.find('\n') == std::string::npos);  // a value ends with its line
    return 0;
}
