// The hall of fame's part in a run of the desktop game.
#include "app/keep/hall_of_fame_run.h"

#include "app/keep/hall_store.h"
#include "app/user_files.h"
#include "drelk_version.h"
#include "game/game_state.h"

namespace {

KeeperStart StartFromStore(const std::string& folder, const std::string& player,
                           std::map<std::string, bool>& verdicts)
{
    HallEntry best;
    if (BestVerifiedEntry(folder, verdicts, best)) {
        // The title shows it from the first frame, as if this program had played it.
        highScore = best.run.header.game.score;
        highScoreHeight = best.run.header.game.height;
    }
    return {"drelk " DRELK_VERSION, player, highScore, highScoreHeight};
}

}  // namespace

HallOfFameRun::HallOfFameRun(const std::string& player)
    : folder(HallFolder()),
      keeper(StartFromStore(folder, player, verdicts), [this](const RecordedRun& run) { Keep(run); }),
      overlay([this] { return ReadHallTable(folder, verdicts); })
{
}

void HallOfFameRun::Keep(const RecordedRun& run)
{
    std::string error;
    if (!KeepIfRanks(folder, run, error) && !saidUnwritable) {
        // Once: the store that failed now fails the same way for later games.
        SayLine("drelk: the game is not kept in the hall of fame: " + error);
        saidUnwritable = true;
    }
}

void HallOfFameRun::KeyReached(uint32_t virtualKey, bool down)
{
    keeper.KeyReached(virtualKey, down);
}

void HallOfFameRun::FrameRan(const Engine& app)
{
    // Engine::Quit releases the audio holder: the game asked to quit in this frame.
    keeper.FrameRan(!app.audio);
    overlay.Draw(app.screen);
}

bool HallOfFameRun::TakesEvent(const ShellEvent& event)
{
    return overlay.TakesEvent(event, !keeper.GameInFlight());
}

bool HallOfFameRun::TakeRunToWatch(RecordedRun& run, int32_t& atFrame)
{
    HallEntry entry;
    if (!overlay.TakePicked(entry)) {
        return false;
    }
    run = std::move(entry.run);
    atFrame = run.header.game.startFrame;
    return true;
}

void HallOfFameRun::Finish()
{
    keeper.Finish();
}
