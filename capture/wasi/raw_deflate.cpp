// No zlib in the WebAssembly build: codes are written plain, and a
// compressed code is refused with a pointer to where it opens.
#include "capture/raw_deflate.h"

bool DeflateRaw(std::span<const uint8_t>, std::vector<uint8_t>&)
{
    return false;
}

bool InflateRaw(std::span<const uint8_t>, size_t, std::vector<uint8_t>&, std::string& error)
{
    error = "this build cannot inflate compressed run codes (the page and the native programs can)";
    return false;
}
