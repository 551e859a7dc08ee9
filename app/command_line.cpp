// The game's command line.
#include "app/command_line.h"

#include "capture/run.h"

namespace {

constexpr std::string_view USAGE =
    "usage: drelk [--record FILE] [--name NAME] | --scores\n"
    "Plays drelk in a window. F12 saves the picture on screen in your pictures folder.\n"
    "\n"
    "  --record FILE  when the game ends, write the keys of the run to FILE as an\n"
    "                 input script; drelk-replay --input FILE plays the run again\n"
    "  --name NAME    play as NAME (1 to 16 characters) from now on; games that\n"
    "                 rank among the 10 best are kept in the hall of fame\n"
    "  --scores       print the hall of fame, each game proved by replaying it\n"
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
        if (name == "--scores") {
            line.action = CommandLine::Action::Scores;
            return line;
        }
        if (name == "--name") {
            if (!line.playerName.empty() || i + 1 >= args.size() || !IsValidPlayerName(args[i + 1])) {
                line.action = CommandLine::Action::Refuse;
                line.error = "--name needs a name of 1 to 16 printable characters, given once";
                return line;
            }
            line.playerName = args[++i];
            continue;
        }
        if (name != "--record") {
            line.action = CommandLine::Action::Refuse;
            line.error = "unknown argument '" + name + "' (see --help)";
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
