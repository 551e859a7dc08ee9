// The file names of screenshots.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The name of the attempt-th screenshot of the second when (local time), from
// 1: "drelk-YYYYMMDD-HHMMSS.png", then "drelk-YYYYMMDD-HHMMSS-2.png" and so
// on, so that two pictures taken within one second both keep their own file.
std::string ScreenshotFileName(const std::tm& when, int32_t attempt);
