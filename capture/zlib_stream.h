// The zlib stream that holds a PNG's image data.
#pragma once

#include <cstdint>
#include <vector>

// The bytes as one zlib stream. The same bytes give the same stream on Linux
// and Windows (the same library version and settings), so pictures of the same
// frame are byte for byte the same there.
std::vector<uint8_t> ZlibStream(const std::vector<uint8_t>& raw);
