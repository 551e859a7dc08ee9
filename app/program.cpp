// The program from its command line to its exit status.
#include "app/program.h"

#include "app/command_line.h"
#include "app/keep/hall_of_fame_run.h"
#include "app/keep/hall_store.h"
#include "app/run_observers.h"
#include "app/run_capture.h"
#include "app/user_files.h"
#include "drelk_version.h"

namespace {

constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_FAILED = 1;

}  // namespace

int RunProgram(const std::vector<std::string>& args, const PlayFunction& play)
{
    const CommandLine line = ParseCommandLine(args);
    switch (line.action) {
    case CommandLine::Action::Help:
        SayBeforeStart(GameUsage(), false);
        return 0;
    case CommandLine::Action::Version:
        SayBeforeStart("drelk " DRELK_VERSION "\n", false);
        return 0;
    case CommandLine::Action::Scores: {
        std::map<std::string, bool> verdicts;
        SayBeforeStart(FormatHallTable(ReadHallTable(HallFolder(), verdicts)), false);
        return 0;
    }
    case CommandLine::Action::Refuse:
        SayBeforeStart("drelk: " + line.error + "\n", true);
        return EXIT_BAD_ARGUMENTS;
    case CommandLine::Action::Play:
        break;
    }
    std::string error;
    if (!line.recordPath.empty() && !CanSaveAtomically(line.recordPath, error)) {
        SayBeforeStart("drelk: cannot record: " + error + "\n", true);
        return EXIT_BAD_ARGUMENTS;
    }
    // A name that cannot be kept still names this run's games.
    if (!line.playerName.empty() && !SavePlayerName(line.playerName, error)) {
        SayBeforeStart("drelk: the name is not kept: " + error + "\n", true);
    }
    HallOfFameRun hallOfFame(line.playerName.empty() ? PlayerName() : line.playerName);
    RunCapture capture(line.recordPath);
    capture.StartFromBest(hallOfFame.Start().startBestScore, hallOfFame.Start().startBestHeight);
    RunObservers observers{&capture, &hallOfFame};
    const int exitCode = play(observers);
    hallOfFame.Finish();
    // A game that never ran (no window, a failed Init) leaves an earlier
    // recording of the same name as it was.
    if (exitCode != 0) {
        return exitCode;
    }
    return capture.Finish() ? 0 : EXIT_FAILED;
}
