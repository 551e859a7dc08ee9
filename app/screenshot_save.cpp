// The screenshot file: a new name in the pictures folder for each picture.
#include "app/screenshot_save.h"

#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

#include "app/screenshot_name.h"
#include "app/user_files.h"
#include "capture/png_writer.h"

namespace {

// Enough for many pictures in one second; past it something else is wrong.
constexpr int32_t MAX_ATTEMPTS = 1000;

}  // namespace

std::string SaveScreenshot(const Engine& app)
{
    const std::vector<uint8_t> png = EncodePng(ScreenGetBuffer(app.screen), app.width, app.height);
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const std::tm when = local ? *local : std::tm{};
    const std::string folder = PicturesFolder();
    std::string error;
    for (int32_t attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
        const std::string name = ScreenshotFileName(when, attempt);
        switch (WriteNewFile(PathInFolder(folder, name), bytes, error)) {
        case NewFileResult::Written:
            return name;
        case NewFileResult::Exists:
            continue;
        case NewFileResult::Failed:
            SayLine("drelk: no screenshot: " + error);
            return "";
        }
    }
    SayLine("drelk: no screenshot: " + std::to_string(MAX_ATTEMPTS) + " pictures of this second are in " + folder);
    return "";
}
