// Run codes and packed runs: any bytes give a run or a one-line refusal, and
// a run accepted once packs and unpacks to itself and reads back from its
// script text.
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

void CheckAccepted(const RecordedRun& run)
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
    RecordedRun again;
    TOVI_ASSERT(DecodeRunCode(code, again, error));
    TOVI_ASSERT(again.events == run.events && again.header == run.header);
    // And as a script: a decoded run is always one the script reader takes.
    RecordedRun parsed;
    ScriptError scriptError;
    TOVI_ASSERT(ParseRun(FormatRun(run), parsed, scriptError));
    TOVI_ASSERT(parsed.events == run.events && parsed.header == run.header);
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
    RecordedRun run;
    std::string error;
    if (DecodeRunCode(text, run, error)) {
        CheckAccepted(run);
    } else {
        CheckRefused(error);
    }
    RecordedRun unpacked;
    error.clear();
    if (UnpackRun(std::span<const uint8_t>(data, size), unpacked, error)) {
        CheckAccepted(unpacked);
    } else {
        CheckRefused(error);
    }
    return 0;
}
