// Raw deflate (no zlib or gzip wrapper) for the run code. A link-time seam:
// zlib where Debian has it, wasi/ in the WebAssembly build, which has none
// (its page compresses with the browser's streams instead).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The bytes compressed; false where this build cannot compress.
bool DeflateRaw(std::span<const uint8_t> plain, std::vector<uint8_t>& compressed);

// The bytes inflated, at most maxSize of them; false, with a one-line
// reason, for a damaged or cut-short stream, one that inflates to more than
// maxSize, or where this build cannot inflate.
bool InflateRaw(std::span<const uint8_t> compressed, size_t maxSize, std::vector<uint8_t>& plain,
                std::string& error);
