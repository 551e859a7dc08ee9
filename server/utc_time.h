// The server's clock as the table shows it.
#pragma once

#include <string>

// The current time, UTC, to the second: "2026-12-16T19:36:39Z".
std::string UtcNowText();
