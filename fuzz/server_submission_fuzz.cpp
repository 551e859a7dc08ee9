// A run submission's body and the run in it: any bytes give a submission and a
// check of its run, or one refusal with a reason.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "capture/run.h"
#include "engine/base/engine_assert.h"
#include "server/run_check.h"
#include "server/submission.h"

namespace {

// Short enough that a replay under the sanitizers stays quick; longer runs
// take the refusal path, which is what the server does past its own limit.
constexpr int32_t MAX_FRAMES = 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view body(reinterpret_cast<const char*>(data), size);
    Submission submission;
    std::string error;
    if (!ParseSubmission(body, submission, error)) {
        TOVI_ASSERT(!error.empty());
        return 0;
    }
    TOVI_ASSERT(IsValidPlayerName(submission.name));
    RunCheck check = CheckRun(submission.run, MAX_FRAMES);
    if (check.refusal == RunRefusal::None) {
        TOVI_ASSERT(check.game.startFrame <= check.game.endFrame && check.game.endFrame < MAX_FRAMES);
    } else {
        TOVI_ASSERT(!check.why.empty());
    }
    return 0;
}
