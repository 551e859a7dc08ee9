// Comparing two frame traces: where they first part, by frame and field.
#pragma once

#include <string>
#include <string_view>

// Empty when the traces are byte for byte the same; otherwise one line naming
// the first line that differs, its frame and the first field that differs
// ("frame 57: expected score=10, got score=12"), or where one trace ends early.
std::string FirstTraceDifference(std::string_view expected, std::string_view actual);
