// The file names of screenshots.
#include "app/screenshot_name.h"

#include <cstdio>
#include <cstring>

// Builds the name in a fixed buffer, then adds any suffix and the extension; tm counts years from
// 1900 and months from 0, so 124 and 0 print 202401.
std::string ScreenshotFileName(const std::tm& when, int32_t attempt)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "drelk-%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    if (attempt > 1) {
        const size_t length = std::strlen(stamp);
        std::snprintf(stamp + length, sizeof stamp - length, "-%d", static_cast<int>(attempt));
    }
    return std::string(stamp) + ".png";
}
