// The program from its command line to its exit status.
#include "app/program.h"

#include <map>
#include <optional>

#include "app/command_line.h"
#include "app/keep/hall_of_fame_run.h"
#include "app/keep/hall_store.h"
#include "app/run_observers.h"
#include "app/run_capture.h"
#include "app/score/score_server_run.h"
#include "app/user_files.h"
#include "capture/run_source.h"
#include "drelk_version.h"

namespace {

constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_FAILED = 1;

// Says the text on standard output: 0, or 1 when it did not arrive there.
int Say(std::string_view text)
{
    if (SayBeforeStart(text, false)) {
        return 0;
    }
    SayBeforeStart("drelk: cannot write to standard output\n", true);
    return EXIT_FAILED;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, const PlayFunction& play)
{
    const CommandLine line = ParseCommandLine(args);
    switch (line.action) {
    case CommandLine::Action::Help:
        return Say(GameUsage());
    case CommandLine::Action::Version:
        return Say("drelk " DRELK_VERSION "\n");
    case CommandLine::Action::Scores: {
        std::map<std::string, bool> verdicts;
        return Say(FormatHallTable(ReadHallTable(HallFolder(), verdicts)));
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
    WatchRequest watch;
    if (!line.watchPath.empty() && !LoadRunFrom(line.watchPath, watch.run, error)) {
        SayBeforeStart("drelk: cannot watch: " + error + "\n", true);
        return EXIT_BAD_ARGUMENTS;
    }
    watch.atFrame = line.watchFrame;
    // A name that cannot be kept still names this run's games.
    if (!line.playerName.empty() && !SavePlayerName(line.playerName, error)) {
        SayBeforeStart("drelk: the name is not kept: " + error + "\n", true);
    }
    HallOfFameRun hallOfFame(line.playerName.empty() ? PlayerName() : line.playerName);
    RunCapture capture(line.recordPath);
    capture.StartFromBest(hallOfFame.Start().startBestScore, hallOfFame.Start().startBestHeight);
    std::optional<ScoreServerRun> scoreServer;
    if (!line.serverUrl.empty()) {
        scoreServer.emplace(line.serverUrl, hallOfFame.Start(), SayResult);
    }
    RunObservers observers = scoreServer ? RunObservers{&capture, &hallOfFame, &*scoreServer}
                                         : RunObservers{&capture, &hallOfFame};
    const int exitCode = play(observers, line.watchPath.empty() ? nullptr : &watch);
    hallOfFame.Finish();
    if (scoreServer) {
        scoreServer->Finish();
    }
    // A game that never ran (no window, a failed Init) leaves an earlier
    // recording of the same name as it was.
    if (exitCode != 0) {
        return exitCode;
    }
    return capture.Finish() ? 0 : EXIT_FAILED;
}
