// The server's clock as the table shows it.
#include "server/utc_time.h"

#include <ctime>

std::string UtcNowText()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}
