// Raw deflate through zlib (window bits -15: no header, no trailer).
#include "capture/raw_deflate.h"

#include <zlib.h>

namespace {

// Compresses and inflates whole buffers, each in a single zlib call with Z_FINISH. Both directions
// share the negative window bits, which must agree, as a raw stream has no header to announce
// them. The output vector is first sized for the worst case, then cut to the bytes zlib made.
constexpr int RAW_WINDOW_BITS = -15;
constexpr int MEMORY_LEVEL = 8;

}  // namespace

bool DeflateRaw(std::span<const uint8_t> plain, std::vector<uint8_t>& compressed)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, RAW_WINDOW_BITS, MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    // deflateBound needs the initialised stream; its upper bound gives the single deflate call
    // room to reach Z_STREAM_END.
    compressed.resize(deflateBound(&stream, static_cast<uLong>(plain.size())));
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
    int result = deflate(&stream, Z_FINISH);
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool InflateRaw(std::span<const uint8_t> compressed, size_t maxSize, std::vector<uint8_t>& plain,
                std::string& error)
{
    z_stream stream{};
    if (inflateInit2(&stream, RAW_WINDOW_BITS) != Z_OK) {
        error = "cannot start inflating";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    // One byte of room past the limit tells a stream that is too long.
    plain.resize(maxSize + 1);
    stream.next_out = plain.data();
    stream.avail_out = static_cast<uInt>(plain.size());
    int result = inflate(&stream, Z_FINISH);
    size_t made = stream.total_out;
    bool allInputUsed = stream.avail_in == 0;
    inflateEnd(&stream);
    plain.resize(made);
    // Comes before the result check, because a stream that is too long also stops short of
    // Z_STREAM_END. With maxSize 100 there is room for 101 bytes, and made == 101 means too long.
    if (made > maxSize) {
        error = "it inflates to more than " + std::to_string(maxSize) + " bytes";
        return false;
    }
    // Bytes left over after the stream's end count as damage too.
    if (result != Z_STREAM_END || !allInputUsed) {
        error = "its compressed data is damaged or cut short";
        return false;
    }
    return true;
}
