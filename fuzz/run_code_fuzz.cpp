// Run codes and packed runs: any bytes give a run or a one-line refusal, and
// a run accepted once packs and unpacks to itself.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "capture/run_code.h"
#include "capture/run_packing.h"
#include "engine/base/engine_assert.h"

namespace {

void CheckAccepted(const Run& run)
{
    int32_t lastFrame = 0;
    for (const ScriptEvent& event : run.events) {
        TOVI_ASSERT(event.frame >= lastFrame && event.frame <= RUN_PACKING_MAX_FRAMES);
        TOVI_ASSERT(!ScriptKeyName(event.virtualKey).empty());
        lastFrame = event.frame;
    }
    std::string code;
    std::string error;
    TOVI_ASSERT(EncodeRunCode(run, code, error));
    Run again;
    TOVI_ASSERT(DecodeRunCode(code, again, error));
    TOVI_ASSERT(again.events == run.events);
    TOVI_ASSERT(again.header.player == run.header.player && again.header.date == run.header.date);
}

void CheckRefused(const std::string& error)
{
    TOVI_ASSERT(!error.empty() && error.find('\n') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same bytes as a code (or link) and as packed bytes behind a good
    // checksum, so that the unpacker is reached without guessing one.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Run run;
    std::string error;
    if (DecodeRunCode(text, run, error)) {
        CheckAccepted(run);
    } else {
        CheckRefused(error);
    }
    Run unpacked;
    error.clear();
    if (UnpackRun(std::span<const uint8_t>(data, size), unpacked, error)) {
        CheckAccepted(unpacked);
    } else {
        CheckRefused(error);
    }
    return 0;
}
