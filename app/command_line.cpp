// The game's command line.
#include "app/command_line.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "app/score_server_url.h"
#include "capture/run.h"
#include "tools/tool_support/shown_argument.h"

namespace {

// Turns the arguments into one CommandLine and holds the help text. ParseCommandLine walks them
// left to right; an option that takes a value steps the index past it, so the loop next sees an
// option again. The first bad argument ends the walk with action Refuse and a message in error,
// and whatever was read before it stays in the result. --watch and --at go through
// TakeWatchOption, which moves the same index, and their dependence on each other is checked after
// the walk.
constexpr std::string_view USAGE =
    "usage: drelk [--record FILE] [--name NAME] [--server URL] [--watch RUN [--at N]]\n"
    "             | --scores\n"
    "Plays drelk in a window. F12 saves the picture on screen in your pictures folder.\n"
    "\n"
    "  --record FILE  when the game ends, write the keys of the run to FILE as an\n"
    "                 input script; drelk-replay --input FILE plays the run again\n"
    "  --watch RUN    open the run (a file, a run code or a link) in the theatre:\n"
    "                 Space pauses, Left and Right step, Up and Down change the\n"
    "                 speed, T takes over\n"
    "  --at N         open it paused at frame N\n"
    "  --name NAME    play as NAME (1 to 16 characters) from now on; games that\n"
    "                 rank among the 10 best are kept in the hall of fame\n"
    "  --server URL   submit every game that ends to the score server at URL\n"
    "                 (http:// or https://) and print the rank it gives\n"
    "  --scores       print the hall of fame, each game proved by replaying it\n"
    "  --help         print this text\n"
    "  --version      print the version\n";

}  // namespace

std::string_view GameUsage()
{
    return USAGE;
}

namespace {

// A whole decimal number from 0 to INT32_MAX, or -1.
int32_t FrameNumber(const std::string& text)
{
    // Three tests must hold together: from_chars succeeded, it consumed the whole text, and the
    // number is not negative. "12x" stops before the x, "2147483648" is out of range and "-5"
    // parses but is below zero, so all three give -1. An empty text fails the same way.
    int32_t value = -1;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    return problem == std::errc() && stop == end && value >= 0 ? value : -1;
}

// --watch FILE and --at N; false with the line refused otherwise.
bool TakeWatchOption(const std::vector<std::string>& args, size_t& i, CommandLine& line)
{
    const std::string& name = args[i];
    // The bounds test comes first because the rest reads args[i + 1]. A value beginning with "--"
    // counts as missing, so "--watch --at 5" is refused rather than opening a run named "--at".
    const bool hasValue = i + 1 < args.size() && !args[i + 1].empty() && !args[i + 1].starts_with("--");
    // Refuse is set up front and put back to Play by the two branches that store a value, so each
    // error branch has only its message to set.
    line.action = CommandLine::Action::Refuse;
    if (name == "--watch") {
        if (!line.watchPath.empty()) {
            line.error = "--watch is given twice";
        } else if (!hasValue) {
            line.error = "--watch needs a file name";
        } else {
            line.watchPath = args[++i];
            line.action = CommandLine::Action::Play;
        }
    } else if (line.watchFrame >= 0) {
        // A stored frame is 0 or more, so the initial -1 doubles as "not given yet"; --at 0
        // therefore counts as given.
        line.error = "--at is given twice";
    } else if (!hasValue || FrameNumber(args[i + 1]) < 0) {
        line.error = "--at needs a frame number";
    } else {
        // i is the caller's loop index: moving it here keeps the value from being read as the next
        // option.
        line.watchFrame = FrameNumber(args[++i]);
        line.action = CommandLine::Action::Play;
    }
    return line.action == CommandLine::Action::Play;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    bool recording = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--watch" || name == "--at") {
            if (!TakeWatchOption(args, i, line)) {
                return line;
            }
            continue;
        }
        // --help, --version and --scores return at once, so nothing after them is checked, while a
        // bad argument before them has already been refused. "--at 5 --help" prints the help,
        // since the test for a missing --watch comes after the loop.
        if (name == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (name == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (name == "--scores") {
            line.action = CommandLine::Action::Scores;
            return line;
        }
        if (name == "--name") {
            // A filled playerName marks a repeated option, and the bounds test must stand before
            // args[i + 1] is read.
            if (!line.playerName.empty() || i + 1 >= args.size() || !IsValidPlayerName(args[i + 1])) {
                line.action = CommandLine::Action::Refuse;
                line.error = "--name needs a name of 1 to 16 printable characters, given once";
                return line;
            }
            line.playerName = args[++i];
            continue;
        }
        if (name == "--server") {
            if (!line.serverUrl.empty() || i + 1 >= args.size() || !IsScoreServerUrl(args[i + 1])) {
                line.action = CommandLine::Action::Refuse;
                line.error = "--server needs an http:// or https:// URL, given once";
                return line;
            }
            line.serverUrl = args[++i];
            continue;
        }
        // Anything that gets past this test is --record; a new option has to be handled above it.
        if (name != "--record") {
            line.action = CommandLine::Action::Refuse;
            line.error = "unknown argument '" + ShownArgument(name) + "' (see --help)";
            return line;
        }
        if (recording) {
            line.action = CommandLine::Action::Refuse;
            line.error = "--record is given twice";
            return line;
        }
        // An option where the file name belongs is a forgotten name, not a file.
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
            line.action = CommandLine::Action::Refuse;
            line.error = "--record needs a file name";
            return line;
        }
        recording = true;
        line.recordPath = args[++i];
    }
    // Checked after the loop so that the two may come in either order: "--at 5 --watch a.run" is
    // accepted, "--at 5" alone is refused.
    if (line.watchFrame >= 0 && line.watchPath.empty()) {
        line.action = CommandLine::Action::Refuse;
        line.error = "--at needs --watch";
    }
    return line;
}
