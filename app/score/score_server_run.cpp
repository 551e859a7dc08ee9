// The score server's part in a run of the desktop game.
#include "app/score/score_server_run.h"

namespace {

// What the player waits at most, after the window has closed, for answers.
constexpr std::chrono::seconds FINISH_WAIT{5};

}  // namespace

ScoreServerRun::ScoreServerRun(const std::string& server, const KeeperStart& start, ScoreSubmitter::SayFunction say)
    : submitter(server, start.player, std::move(say)),
      keeper(start, [this](const RecordedRun& run) { submitter.Submit(run); })
{
}

void ScoreServerRun::Finish()
{
    keeper.Finish();
    submitter.Finish(FINISH_WAIT);
}
