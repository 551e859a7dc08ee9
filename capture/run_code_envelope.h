// The text around a run's packed bytes: "1." (the format version), then in
// URL-safe base64 without padding a packing byte (plain or raw deflate), a
// checksum of the plain packed bytes, and the bytes as packed. Compression
// itself is not here: natively zlib does it, in the browser the page's
// compression streams.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "capture/run.h"

constexpr int32_t RUN_CODE_VERSION = 1;

enum class RunCodePacking : uint8_t {
    PLAIN = 0,
    DEFLATE = 1,
};

struct RunCodeEnvelope {
    RunCodePacking packing = RunCodePacking::PLAIN;
    uint32_t checksum = 0;
    std::vector<uint8_t> payload;
};

// The checksum a code carries: 32-bit FNV-1a of the plain packed bytes.
uint32_t RunCodeChecksum(std::span<const uint8_t> plain);

std::string WriteRunCodeEnvelope(const RunCodeEnvelope& envelope);

// The envelope of a code; false, with a one-line reason, for text that is not
// a run code, a code of another version, or one longer than a code can be.
bool ReadRunCodeEnvelope(std::string_view code, RunCodeEnvelope& envelope, std::string& error);

// The run in plain packed bytes, once their checksum matches the envelope's.
bool UnpackCheckedRun(std::span<const uint8_t> plain, uint32_t checksum, RecordedRun& run, std::string& error);

// The code in a link's fragment ("...#run=CODE&at=N"), or the text itself
// when it has no fragment; blanks and line ends around it (a pasted line, a
// file's last line end) are not part of it.
std::string_view RunCodeOfLink(std::string_view text);
