// drelk-replay's command line on any arguments (the input split at zero
// bytes): a refusal is one line of text, an acceptance is a runnable set of
// options.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/engine_assert.h"
#include "tools/drelk-replay/replay_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\0', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    ReplayOptions options;
    std::string error;
    if (!ParseReplayOptions(args, options, error)) {
        TOVI_ASSERT(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    TOVI_ASSERT(error.empty());
    if (options.help || options.version) {
        return 0;
    }
    if (!options.runCodeSource.empty()) {
        // --run-code prints a code and runs nothing: it comes alone.
        TOVI_ASSERT(options.inputPath.empty() && options.tracePath.empty() && !options.randomInput);
        return 0;
    }
    TOVI_ASSERT(options.frames >= 0 || !options.inputPath.empty());
    TOVI_ASSERT(!(options.randomInput && !options.inputPath.empty()));
    TOVI_ASSERT(!(options.timedemo && !options.tracePath.empty()));
    return 0;
}
