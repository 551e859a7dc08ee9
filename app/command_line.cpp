// The game's command line.
#include "app/command_line.h"

#include "tools/tool_support/shown_argument.h"

namespace {

constexpr std::string_view USAGE =
    "usage: drelk [--record FILE]\n"
    "Plays drelk in a window. F12 saves the picture on screen in your pictures folder.\n"
    "\n"
    "  --record FILE  when the game ends, write the keys of the run to FILE as an\n"
    "                 input script; drelk-replay --input FILE plays the run again\n"
    "  --help         print this text\n"
    "  --version      print the version\n";

}  // namespace

std::string_view GameUsage()
{
    return USAGE;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    bool recording = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (name == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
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
    return line;
}
