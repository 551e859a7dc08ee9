// Text between the program's UTF-8 and Windows' UTF-16, and the system's
// message for the last error: what the Windows shell's file code shares.
#pragma once

#include <string>
#include <string_view>

// UTF-8 text as UTF-16.
std::wstring Wide(std::string_view text);
// A zero-terminated UTF-16 text as UTF-8; "" for an empty one.
std::string Utf8(const wchar_t* wide);
// "path: " and the system's message for the last error, on one line.
std::string Reason(const std::string& path);
