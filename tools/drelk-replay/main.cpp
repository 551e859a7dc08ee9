// drelk-replay: the game headless, from an input script or generated input.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drelk_version.h"
#include "tools/drelk-replay/climb_input.h"
#include "tools/drelk-replay/event_source.h"
#include "capture/run.h"
#include "capture/png_writer.h"
#include "tools/drelk-replay/random_input.h"
#include "tools/drelk-replay/replay_options.h"
#include "tools/drelk-replay/run_replay.h"
#include "tools/tool_support/standard_output.h"

namespace {

// Parses the options, loads the input, picks one event source, runs the frames and then reports.
// Everything that can be refused is settled before the session is created, so exit status 2 means
// that no frame ran. After the run, the trace, the invariant result, the picture and the timing
// are handled in turn, and a failure in one does not stop the next. Each failure prints its own
// message and leaves the status at 1.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_ARGUMENTS = 2;

int Refuse(const std::string& message)
{
    std::fprintf(stderr, "drelk-replay: %s\n", message.c_str());
    return EXIT_BAD_ARGUMENTS;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "drelk-replay: %s\n", message.c_str());
    return EXIT_FAILED;
}

// The end of whatever the tool wrote to standard output: status, or a failure
// when the text did not arrive (a full disk, a closed standard output).
int FinishStandardOutput(int status)
{
    std::string reason;
    if (!CloseStandardOutput(reason)) {
        return Fail("cannot write to standard output: " + reason);
    }
    return status;
}

// Without --frames a script runs through the frame of its last event.
int32_t FramesToRun(const ReplayOptions& options, const std::vector<ScriptEvent>& script)
{
    if (options.frames >= 0) {
        return options.frames;
    }
    if (script.empty()) {
        return 0;
    }
    // Frames count from 0, so a last event at frame 99 needs 100 frames. The sum is made in 64
    // bits because a last frame of INT32_MAX would overflow 32. Taking back() relies on the events
    // being in frame order, as ScriptEventSource does.
    int64_t throughLastEvent = static_cast<int64_t>(script.back().frame) + 1;
    return throughLastEvent > INT32_MAX ? INT32_MAX : static_cast<int32_t>(throughLastEvent);
}

void PrintTimedemo(int32_t frames, std::chrono::steady_clock::duration elapsed)
{
    double seconds = std::chrono::duration<double>(elapsed).count();
    // A run of no frames, or one too short for the clock to measure, prints 0 instead of dividing
    // by zero.
    double framesPerSecond = seconds > 0 ? frames / seconds : 0;
    double microsPerFrame = frames > 0 ? seconds * 1e6 / frames : 0;
    std::printf("timedemo: %" PRId32 " frames in %.3f s: %.0f frames per second, %.2f us per frame\n",
                frames, seconds, framesPerSecond, microsPerFrame);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    ReplayOptions options;
    std::string error;
    if (!ParseReplayOptions(args, options, error)) {
        return Refuse(error);
    }
    if (options.help) {
        // fputs needs a terminated string, which holds because the view covers a whole string
        // literal.
        std::fputs(ReplayUsage().data(), stdout);
        return FinishStandardOutput(EXIT_DONE);
    }
    if (options.version) {
        std::puts("drelk-replay " DRELK_VERSION);
        return FinishStandardOutput(EXIT_DONE);
    }
    RecordedRun run;
    // The input is loaded before the trace file is opened, since opening for writing would empty
    // an existing trace even when the script is then refused.
    if (!options.inputPath.empty() && !LoadRun(options.inputPath, run, error)) {
        return Refuse(error);
    }
    // ScriptEventSource keeps a reference to these events, so run must outlive source.
    const std::vector<ScriptEvent>& script = run.events;
    std::FILE* trace = nullptr;
    if (options.tracePath == "-") {
        trace = stdout;
    } else if (!options.tracePath.empty()) {
        // Binary mode keeps each line end a single newline byte on Windows too.
        trace = std::fopen(options.tracePath.c_str(), "wb");
        if (!trace) {
            return Refuse(options.tracePath + ": cannot create the trace file");
        }
    }
    std::unique_ptr<EventSource> source;
    if (options.randomInput) {
        source = std::make_unique<RandomInput>(options.randomSeed);
    } else if (options.climbInput) {
        source = std::make_unique<ClimbInput>(options.randomSeed);
    } else {
        source = std::make_unique<ScriptEventSource>(script);
    }

    // A kept run starts from the best its game started with.
    ReplaySession session(run.header.startBestScore, run.header.startBestHeight);
    // The clock starts after the session is built, so its set-up is not part of the measured time.
    auto start = std::chrono::steady_clock::now();
    ReplayOutcome outcome = RunReplay(session, *source, FramesToRun(options, script), trace,
                                      options.check);
    auto elapsed = std::chrono::steady_clock::now() - start;

    int status = EXIT_DONE;
    if (trace) {
        std::string reason;
        // Buffered text may only reach the disk on closing, so a failed close counts as a failed
        // trace even when each fwrite succeeded.
        bool closed = trace == stdout ? CloseStandardOutput(reason) : std::fclose(trace) == 0;
        if (outcome.traceWriteFailed || !closed) {
            status = Fail((options.tracePath == "-" ? "standard output" : options.tracePath) +
                          ": cannot write the trace");
        }
    }
    if (!outcome.violation.empty()) {
        // framesRun is a count, so the frame that broke the rule is one less: a violation after 8
        // frames is reported as frame 7.
        status = Fail("frame " + std::to_string(outcome.framesRun - 1) + ": " + outcome.violation);
    } else if (options.check) {
        // How deep the checked run went, on standard error: standard output
        // may be carrying the trace.
        std::fprintf(stderr, "drelk-replay: %" PRId32 " frames checked, highest climb %" PRId32 "\n",
                     outcome.framesRun, outcome.highestClimb);
    }
    // The picture is taken even when the run stopped early, and then shows the last frame that
    // ran.
    if (!options.pngPath.empty() &&
        !WritePng(options.pngPath, session.FrameBuffer(), session.Width(), session.Height(), error)) {
        status = Fail(error);
    }
    if (options.timedemo) {
        PrintTimedemo(outcome.framesRun, elapsed);
        // Standard output is not closed twice here, because the parser refuses --timedemo together
        // with --trace.
        status = FinishStandardOutput(status);
    }
    return status;
}
