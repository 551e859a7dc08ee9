// The replay tool's command line: options, their values and their conflicts.
#include "tools/drelk-replay/replay_options.h"

#include <limits>

#include "tools/tool_support/shown_argument.h"

namespace {

// Reads the arguments from left to right into ReplayOptions, then tests the combination as a
// whole. The loop catches unknown names, repeats, missing values and bad numbers; the checks after
// it catch options that conflict or leave the length of the run open. Those checks use both the
// filled options and the list of names seen, whose size tells how many options were given. On a
// refusal the options may be partly filled, so the caller should use only the error text.
constexpr std::string_view USAGE =
    "usage: drelk-replay [options]\n"
    "Runs the game headless, one frame step per frame, as fast as the machine allows.\n"
    "\n"
    "  --frames N           run N frames (default: through the script's last event)\n"
    "  --input FILE|CODE    apply the key events of an input script, a run code or a\n"
    "                       link holding one (...#run=CODE)\n"
    "  --random-input SEED  apply generated key events (never the quit key)\n"
    "  --climb-input SEED   apply the key events of a pilot that climbs the cave\n"
    "  --trace FILE|-       write one trace line per frame (- for standard output)\n"
    "  --png FILE           save the last frame as a 320 x 240 PNG picture\n"
    "  --timedemo           print frames per second and microseconds per frame\n"
    "  --check              verify the game's grain invariants after every frame, then\n"
    "                       say on standard error how many frames and how high they climbed\n"
    "  --run-code FILE      print the run code of a script (or of a code or link) and\n"
    "                       run nothing\n"
    "  --verify             with --input, a kept run: replay it without pictures and say\n"
    "                       whether its game ends with the score and height its header\n"
    "                       states (exit status 0 verified, 1 not verified)\n"
    "  --help               print this text\n"
    "  --version            print the version\n"
    "\n"
    "Exit status: 0 done, 1 an invariant broke, an output could not be written or a\n"
    "run is not verified, "
    "2 bad arguments or a bad script (nothing was run).\n";

// A whole decimal number from 0 to max.
bool ParseCount(std::string_view text, uint64_t max, uint64_t& value)
{
    // Without this test an empty text would pass the loop untouched and count as 0.
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so value never overflows, even with the largest 64-bit max.
        // With max 2147483647 and value 214748364, a digit 7 gives the limit 214748364 and passes,
        // while a digit 8 gives 214748363 and is refused. The subtraction needs max to be at least
        // 9.
        if (value > (max - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
    }
    return true;
}

}  // namespace

std::string_view ReplayUsage()
{
    // The view points at a constant that lives as long as the program, so callers may keep it.
    return USAGE;
}

bool ParseReplayOptions(const std::vector<std::string_view>& args, ReplayOptions& options,
                        std::string& error)
{
    // Holds option names only, not their values, so its size is the number of options given.
    std::vector<std::string_view> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        // Help and version end the parsing at once: arguments before them have been checked, those
        // after them are not looked at, and the combination checks are skipped.
        if (name == "--help") {
            options.help = true;
            return true;
        }
        if (name == "--version") {
            options.version = true;
            return true;
        }
        bool takesValue = name == "--frames" || name == "--input" || name == "--random-input" ||
                          name == "--climb-input" || name == "--trace" || name == "--png" ||
                          name == "--run-code";
        // The three flags without a value are listed here, so a new option must be added to this
        // test or to takesValue, and to the chain below.
        if (!takesValue && name != "--timedemo" && name != "--check" && name != "--verify") {
            error = "unknown argument '" + ShownArgument(name) + "' (see --help)";
            return false;
        }
        for (std::string_view earlier : seen) {
            if (earlier == name) {
                error = std::string(name) + " is given twice";
                return false;
            }
        }
        seen.push_back(name);
        std::string_view value;
        if (takesValue) {
            // An empty value is refused like a missing one. The checks after the loop depend on
            // this, because they read an empty path as an option that was not given.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = std::string(name) + " needs a value";
                return false;
            }
            // Steps over the value, so the loop does not take it for an option name. It is not
            // inspected here, which lets a lone - reach --trace.
            value = args[++i];
        }
        uint64_t number = 0;
        if (name == "--frames") {
            // The limit is the largest int32_t, so the cast below loses nothing and the result
            // cannot be the -1 that stands for no --frames.
            if (!ParseCount(value, std::numeric_limits<int32_t>::max(), number)) {
                error = "--frames needs a whole number from 0 to 2147483647, not '" + ShownArgument(value) + "'";
                return false;
            }
            options.frames = static_cast<int32_t>(number);
        } else if (name == "--random-input" || name == "--climb-input") {
            if (!ParseCount(value, std::numeric_limits<uint64_t>::max(), number)) {
                error = std::string(name) + " needs a whole number from 0 to 18446744073709551615, not '" +
                        ShownArgument(value) + "'";
                return false;
            }
            (name == "--random-input" ? options.randomInput : options.climbInput) = true;
            // Both generators share this one seed field, which is unambiguous because giving both
            // is refused below.
            options.randomSeed = number;
        } else if (name == "--input") {
            options.inputPath = value;
        } else if (name == "--run-code") {
            options.runCodeSource = value;
        } else if (name == "--trace") {
            options.tracePath = value;
        } else if (name == "--png") {
            options.pngPath = value;
        } else if (name == "--timedemo") {
            options.timedemo = true;
        } else if (name == "--verify") {
            options.verify = true;
        } else {
            // Only --check is left here, since unknown names were refused above.
            options.check = true;
        }
    }
    // A valid --run-code leaves exactly one name in seen; its value is not counted.
    if (!options.runCodeSource.empty() && seen.size() > 1) {
        error = "--run-code prints a code and runs nothing: it takes no other option";
        return false;
    }
    // Returns before the frame count check, which would otherwise refuse a command line that has
    // neither --frames nor --input.
    if (!options.runCodeSource.empty()) {
        return true;
    }
    // Each term is 0 or 1, so the sum is the number of input sources given. None at all is
    // allowed: with --frames the game then runs without key events.
    const int sources = !options.inputPath.empty() + options.randomInput + options.climbInput;
    if (sources > 1) {
        error = "--input, --random-input and --climb-input cannot be combined";
        return false;
    }
    if (options.timedemo && !options.tracePath.empty()) {
        error = "--timedemo measures the game without the trace; drop --trace";
        return false;
    }
    // The two names allowed are --verify and --input, in either order, so even --frames is refused
    // as a third.
    if (options.verify && (options.inputPath.empty() || seen.size() > 2)) {
        error = "--verify takes one --input run and nothing else";
        return false;
    }
    // A negative count means that --frames was not given. Only a script has a last event to stop
    // at, so generated input needs the number, and --frames 0 counts as given.
    if (options.frames < 0 && options.inputPath.empty()) {
        error = "say how many frames to run with --frames N (or give an --input script)";
        return false;
    }
    return true;
}
