// The image data compressed by zlib, at its best level with its default
// window and strategy.
#include "capture/zlib_stream.h"

#include <zlib.h>

#include "engine/base/engine_assert.h"

std::vector<uint8_t> ZlibStream(const std::vector<uint8_t>& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    const int result = compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    // The output has room for the worst case, so only memory running out
    // inside zlib could fail, as it would anywhere else in the program.
    TOVI_ASSERT(result == Z_OK);
    out.resize(size);
    return out;
}
